// Mouse, touch and typing into the clip runtime through PointerInput, on a small course.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/key_names.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;

// Presses, moves, releases and typing go straight into PointerInput over a stage built from these
// clips, and the tests read the outcome from counted events, the hovered clip, the slider's value
// or the field's text. The clips lie apart, so a point picks out one of them: boxes 100 wide start
// at x 0, 200 and 400, with the slider at y 300 and the field at y 500 below. The fixture builds a
// new stage for each of its tests, while the key name cases need no stage and go through
// stageKeyName() alone.
const char* const kClips = R"({"clips": {
  "root": {"frames": 1, "children": [
    {"name": "a", "clip": "box", "x": 0},
    {"name": "b", "clip": "box", "x": 200},
    {"name": "button", "clip": "button", "x": 400},
    {"name": "slider", "clip": "slider", "x": 0, "y": 300},
    {"name": "field", "clip": "field", "x": 0, "y": 500}
  ]},
  "box": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "color": "#ffffff"}]},
  "button": {"frames": 1, "button": true, "children": [{"name": "face", "clip": "box"}]},
  "slider": {"frames": 1, "slider": {"x": 100, "y": 0, "w": 200, "h": 10, "min": 0, "max": 10, "value": 0}},
  "field": {"frames": 1, "textField": {"editable": true, "maxChars": 8, "x": 0, "y": 0, "w": 300, "h": 40}}
}})";

// The handler is a static function that gets its object as the first argument, so a test registers
// the pair {&Counter::hit, counter}.
struct Counter {
  int count = 0;
  static void hit(Counter& c, const PointerEvent&, int) { ++c.count; }
};

class PointerInputTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is constructed, so the dummy driver is chosen before SDL's video
  // starts.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  PointerInputTest()
      : libraries_(SDL_INIT_VIDEO), course_(content_.course(kClips)), stage_(*course_->root) {
    stage_.start();
  }
  Clip& clip(const char* path) { return *stage_.find(path); }

  // Members are built in this order and destroyed in reverse: the course is loaded through
  // content_, the stage is made from the course's root, and input_ works on the stage, so each
  // must come after what it uses.
  TempContent content_;
  platform::sdl::SdlLibraries libraries_;
  std::unique_ptr<content::CourseContent> course_;
  timeline::Stage stage_;
  platform::sdl::PointerInput input_{stage_};
};

TEST_F(PointerInputTest, AClickNeedsPressAndReleaseOnTheSameClip) {
  Counter clicks;
  clip("a").on(PointerEventType::Click, {&Counter::hit, clicks});
  input_.press({50, 50});
  // The release is ten pixels from the press but still inside box a, which is enough for a click.
  input_.release({60, 60});
  EXPECT_EQ(clicks.count, 1);
  input_.press({50, 50});
  input_.release({250, 50});  // let go over b
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(stage_.hovered(), &clip("b"));
  // A touch ends with the pointer moving away.
  input_.leave();
  EXPECT_EQ(stage_.hovered(), nullptr);
}

TEST_F(PointerInputTest, DraggingTheThumbReportsEveryMoveUntilRelease) {
  Counter drags;
  Clip& slider = clip("slider");
  slider.on(PointerEventType::ThumbDrag, {&Counter::hit, drags});
  // The track runs from x 100 to 300 for values 0 to 10, so x 150 gives (150 - 100) / 200 * 10 =
  // 2.5.
  input_.press({150, 305});  // a quarter along the track
  EXPECT_DOUBLE_EQ(slider.sliderValue(), 2.5);
  input_.moveTo({200, 305});
  input_.moveTo({400, 305});  // beyond the end: held to the maximum
  EXPECT_DOUBLE_EQ(slider.sliderValue(), 10);
  // The press counts as a drag too: one for it and one for each of the two moves.
  EXPECT_EQ(drags.count, 3);
  input_.release({400, 305});
  // Were the thumb still held, x 100 would take the value back to 0.
  input_.moveTo({100, 305});
  EXPECT_EQ(drags.count, 3);
  EXPECT_DOUBLE_EQ(slider.sliderValue(), 10);
}

TEST_F(PointerInputTest, AFocusedFieldTakesTypingUpToItsLimitAndKeepsKeysFromShortcuts) {
  Clip& field = clip("field");
  // With no field focused, typing and keys are both refused, which leaves them to others.
  EXPECT_FALSE(input_.type("x"));
  EXPECT_FALSE(input_.fieldTakesKey(SDLK_a));
  input_.press({10, 510});
  input_.release({10, 510});
  ASSERT_EQ(input_.focusedField(), &field);
  EXPECT_TRUE(SDL_IsTextInputActive());
  EXPECT_TRUE(input_.type("h\xC3\xA9llo"));           // "héllo"
  // Five characters are in and the limit is eight, so three of these six fit; the call still
  // returns true.
  EXPECT_TRUE(input_.type(" w\xC3\xB6rld"));          // " wörld"
  EXPECT_EQ(field.text(), "h\xC3\xA9llo w\xC3\xB6");  // eight characters
  // Asking about Backspace also carries it out: the last character is gone by the next check.
  EXPECT_TRUE(input_.fieldTakesKey(SDLK_BACKSPACE));
  EXPECT_EQ(field.text(), "h\xC3\xA9llo w");  // the two-byte character went whole
  EXPECT_TRUE(input_.fieldTakesKey(SDLK_a));
  EXPECT_TRUE(input_.fieldTakesKey(SDLK_SPACE));
  // Escape and Return are not claimed even while the field has the focus.
  EXPECT_FALSE(input_.fieldTakesKey(SDLK_ESCAPE));
  EXPECT_FALSE(input_.fieldTakesKey(SDLK_RETURN));
  input_.press({50, 50});  // elsewhere: the field lets go
  EXPECT_EQ(input_.focusedField(), nullptr);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(input_.fieldTakesKey(SDLK_a));
}

TEST_F(PointerInputTest, TheHandShowsOverAnythingInsideAClipThatAsksForIt) {
  input_.moveTo({450, 50});
  // The pointer is over the inner face, while the button flag is on its parent, so the hand cursor
  // depends on the clips around the hovered one. Box a shows the same clip without such a parent
  // and gets no hand.
  EXPECT_EQ(stage_.hovered(), &clip("button/face"));
  EXPECT_TRUE(input_.wantsHandCursor());
  input_.moveTo({50, 50});
  EXPECT_FALSE(input_.wantsHandCursor());
}

struct KeyCase {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  const char* name;  // nullptr: not a key the stage hears of
  Uint16 mod = KMOD_NONE;
};

class KeyNameTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNameTest, NamesTheKeysTheCourseKnows) {
  SDL_Keysym key{};
  key.scancode = GetParam().scancode;
  key.sym = GetParam().sym;
  key.mod = GetParam().mod;
  auto name = platform::sdl::stageKeyName(key);
  // A null name means no value is expected, so it is kept out of the string comparison.
  if (GetParam().name) {
    EXPECT_EQ(name, GetParam().name);
  } else {
    EXPECT_FALSE(name.has_value());
  }
}

// Different keys may share a name: both Enter keys give "enter", and keypad digits match the plain
// ones even with no Num Lock flag set. The two Tab cases differ only in the modifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNameTest,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, "back"},
        KeyCase{SDL_SCANCODE_RETURN, SDLK_RETURN, "enter"},
        KeyCase{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, "enter"},
        KeyCase{SDL_SCANCODE_SPACE, SDLK_SPACE, "space"},
        KeyCase{SDL_SCANCODE_LEFT, SDLK_LEFT, "left"},
        KeyCase{SDL_SCANCODE_RIGHT, SDLK_RIGHT, "right"},
        KeyCase{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "escape"},
        KeyCase{SDL_SCANCODE_F11, SDLK_F11, "f11"}, KeyCase{SDL_SCANCODE_Q, SDLK_q, "q"},
        KeyCase{SDL_SCANCODE_7, SDLK_7, "7"}, KeyCase{SDL_SCANCODE_KP_5, SDLK_KP_5, "5"},
        KeyCase{SDL_SCANCODE_KP_0, SDLK_KP_0, "0"}, KeyCase{SDL_SCANCODE_TAB, SDLK_TAB, "tab"},
        KeyCase{SDL_SCANCODE_TAB, SDLK_TAB, "shift-tab", KMOD_LSHIFT},
        KeyCase{SDL_SCANCODE_UP, SDLK_UP, "up"}, KeyCase{SDL_SCANCODE_DOWN, SDLK_DOWN, "down"},
        KeyCase{SDL_SCANCODE_F1, SDLK_F1, nullptr}));

}  // namespace
