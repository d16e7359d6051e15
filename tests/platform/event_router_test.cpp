// SDL events into the clip runtime: the back key and its default, lifecycle changes heard once,
// touches as press, release and a move away, and typing kept from the shortcuts.
#include "platform/sdl/event_router.h"

#include <gtest/gtest.h>

#include <utility>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_libraries.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

using timeline::KeyEvent;

// The box covers design (0, 0) to (100, 100) and the field starts at y = 500, so a press lands on
// one or the other, never both.
const char* const kClips = R"({"clips": {
  "root": {"frames": 1, "children": [{"name": "a", "clip": "box"}, {"name": "field", "clip": "field"}]},
  "box": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "color": "#ffffff"}]},
  "field": {"frames": 1, "textField": {"editable": true, "x": 0, "y": 500, "w": 300, "h": 40}}
}})";

// What the stage and the window heard.
struct Heard {
  std::vector<std::string> keys;
  bool cancelBack = false;
  // The stage's handlers count activated, deactivated and clicks; the window actions given to the
  // router count left and toggled.
  int activated = 0, deactivated = 0, clicks = 0, left = 0, toggled = 0;
  // Stands for a cancel that the logic gives the platform directly. Reading it through the window
  // action clears it, so it covers one back press.
  bool logicCancelled = false;

  static void key(Heard& h, KeyEvent& e, int) {
    // Recorded before any cancelling, so a cancelled back key still appears in the list.
    h.keys.push_back(e.key);
    if (e.key == "back" && h.cancelBack) e.cancelDefault();
  }
  static void activate(Heard& h, int) { ++h.activated; }
  static void deactivate(Heard& h, int) { ++h.deactivated; }
  static void click(Heard& h, const timeline::PointerEvent&, int) { ++h.clicks; }
};

SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

// SDL gives touch positions as fractions of the window, from 0 to 1, not as pixels. The fixed
// finger id makes a press and its release one touch.
SDL_Event finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The last argument tells a real mouse from the mouse events SDL makes out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

class EventRouterTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is built, so SDL finds the dummy driver when libraries_ starts
  // video, and no display is needed.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  EventRouterTest()
      : libraries_(SDL_INIT_VIDEO), course_(content_.course(kClips)), stage_(*course_->root) {
    stage_.start();
    stage_.onKeyDown({&Heard::key, heard_});
    stage_.onActivate({&Heard::activate, heard_});
    stage_.onDeactivate({&Heard::deactivate, heard_});
    stage_.find("a")->on(timeline::PointerEventType::Click, {&Heard::click, heard_});
  }

  // The order of these members matters: the stage is built on the course's root clip, and the
  // input and router refer to the stage. Destruction runs the other way, so each goes before what
  // it refers to.
  TempContent content_;
  platform::sdl::SdlLibraries libraries_;
  std::unique_ptr<content::CourseContent> course_;
  timeline::Stage stage_;
  Heard heard_;
  platform::sdl::PointerInput input_{stage_};
  // The window is half the design size, so window (x, y) is design (2x, 2y).
  platform::sdl::EventRouter router_{
      stage_, input_,
      platform::sdl::WindowActions{[](int x, int y) {
                                     return timeline::Point{2.0 * x, 2.0 * y};
                                   },
                                   [this] { ++heard_.toggled; }, [this] { ++heard_.left; },
                                   [this] { return std::exchange(heard_.logicCancelled, false); }},
      1280, 800};
};

TEST_F(EventRouterTest, TheBackKeyLeavesUnlessItsDefaultIsCancelled) {
  router_.handle(keyDown(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
  EXPECT_EQ(heard_.keys, std::vector<std::string>{"back"});
  EXPECT_EQ(heard_.left, 1);
  heard_.cancelBack = true;  // the key handler cancels it
  // The handler still hears the key, but the count of leaves stays at 1.
  router_.handle(keyDown(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
  EXPECT_EQ(heard_.left, 1);
  heard_.cancelBack = false;
  heard_.logicCancelled = true;  // the logic told the platform instead
  router_.handle(keyDown(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
  EXPECT_EQ(heard_.left, 1);
  // The flag was used up by the press before, so nothing is cancelled here: escape by itself does
  // not leave.
  router_.handle(keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));  // not the back key
  EXPECT_EQ(heard_.left, 1);
  // F11 toggles the window and is also passed on as a key, as the list below shows.
  router_.handle(keyDown(SDL_SCANCODE_F11, SDLK_F11));
  EXPECT_EQ(heard_.toggled, 1);
  EXPECT_EQ(heard_.keys, (std::vector<std::string>{"back", "back", "back", "escape", "f11"}));
}

TEST_F(EventRouterTest, LosingAndRegainingTheForegroundIsHeardOnceEach) {
  router_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  // Losing focus and going to the background are two SDL events for one loss, so the second must
  // not reach the handlers.
  router_.handle(background);
  EXPECT_EQ(heard_.deactivated, 1);
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  router_.handle(foreground);
  // The same holds on return: the foreground event has already activated the stage, and gaining
  // focus adds nothing.
  router_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(heard_.activated, 1);
  EXPECT_EQ(heard_.deactivated, 1);
}

TEST_F(EventRouterTest, ATouchClicksAndThenMovesAwayAndItsMouseEchoIsIgnored) {
  router_.handle(finger(SDL_FINGERDOWN, 0.02f, 0.05f));  // design (25.6, 40): on a
  EXPECT_EQ(stage_.hovered(), stage_.find("a"));
  // Window (12, 20) is design (24, 40), inside the box too, so an echo let through would count as
  // a second click.
  router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 12, 20, SDL_TOUCH_MOUSEID));
  router_.handle(mouseButton(SDL_MOUSEBUTTONUP, 12, 20, SDL_TOUCH_MOUSEID));
  router_.handle(finger(SDL_FINGERUP, 0.02f, 0.05f));
  EXPECT_EQ(heard_.clicks, 1);
  // A lifted finger points at nothing, so the hover ends with the touch, unlike a mouse that stays
  // where it was.
  EXPECT_EQ(stage_.hovered(), nullptr);
  // The mouse, in window coordinates.
  router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20, 0));
  // Window (20, 20) is design (40, 40), inside the box. This click counts because its events come
  // from a real mouse.
  router_.handle(mouseButton(SDL_MOUSEBUTTONUP, 20, 20, 0));
  EXPECT_EQ(heard_.clicks, 2);
}

TEST_F(EventRouterTest, KeysTypedIntoAFieldReachNoShortcut) {
  router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 260, 0));  // design (20, 520): the field
  router_.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 260, 0));
  // Key presses put no characters in the field; those come from the text event further down. That
  // is why the field ends as "a" after all these keys.
  router_.handle(keyDown(SDL_SCANCODE_A, SDLK_a));
  // The shortcut keys of the main screen, while the field has focus.
  for (auto [scancode, sym] : {std::pair{SDL_SCANCODE_SPACE, SDLK_SPACE},
                               {SDL_SCANCODE_S, SDLK_s},
                               {SDL_SCANCODE_R, SDLK_r},
                               {SDL_SCANCODE_T, SDLK_t},
                               {SDL_SCANCODE_1, SDLK_1},
                               {SDL_SCANCODE_0, SDLK_0},
                               {SDL_SCANCODE_LEFT, SDLK_LEFT},
                               {SDL_SCANCODE_RIGHT, SDLK_RIGHT}})
    router_.handle(keyDown(scancode, sym));
  // SDL sends typed characters as a separate event, after its keyboard layout or input method has
  // been applied.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "a");
  router_.handle(text);
  // Escape passes through to the key handlers even while the field has focus, and is the one key
  // they hear in this test.
  router_.handle(keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  EXPECT_EQ(stage_.find("field")->text(), "a");
  EXPECT_EQ(heard_.keys, std::vector<std::string>{"escape"});
}

TEST_F(EventRouterTest, QuitAndRedrawRequests) {
  EXPECT_FALSE(router_.takeRedrawRequest());
  // A size change asks for one redraw. Taking the request clears it, so the second take returns
  // false until another event asks again.
  router_.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_TRUE(router_.takeRedrawRequest());
  EXPECT_FALSE(router_.takeRedrawRequest());
  EXPECT_FALSE(router_.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  router_.handle(quit);
  // The router only records the quit, for its caller to ask about.
  EXPECT_TRUE(router_.quitRequested());
}

}  // namespace
