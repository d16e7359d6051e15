// Typing the quiz's answers on the real course, through SDL's events on the dummy driver: the
// question that shows takes the typing at once, and keeps it while the learner checks, asks for
// the answer and types on; the next question takes it in turn, and a closed quiz takes none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "course_run.h"
#include "platform/sdl/event_router.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/typed_text.h"

namespace {

constexpr const char* kQuestions = "quizehome/levelqiz/";

class QuizTyping : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // Logic that ran between events (ticks, a scenario line), then what the frame loop does
  // after its ticks.
  void run(const std::string& script) {
    run_.run(script);
    input_.followFocus();
  }

  void send(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
      router_.handle(e);
  }
  void typeText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    router_.handle(e);
  }
  void key(SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    router_.handle(e);
  }
  // A mouse press and release at the centre of the clip at `path` (the window is at design size).
  void press(const std::string& path) {
    pressAt(run_.stage().bounds(run_.stage().at(path)).centre());
  }
  void pressAt(timeline::Point p) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(std::lround(p.x));
      e.button.y = static_cast<int>(std::lround(p.y));
      router_.handle(e);
    }
  }

  std::string text(const std::string& name) { return run_.stage().at(kQuestions + name).text(); }
  std::string mark() {
    return std::string(run_.stage().at(std::string(kQuestions) + "ansewer").currentLabel());
  }
  std::string focused() {
    timeline::Clip* field = input_.focusedField();
    return field ? field->path() : "none";
  }

  platform::sdl::SdlLibraries libraries_{SDL_INIT_VIDEO};
  CourseRun run_;
  platform::sdl::PointerInput input_{run_.stage()};
  platform::sdl::EventRouter router_{
      run_.stage(), input_,
      platform::sdl::WindowActions{[](int x, int y) {
                                     return timeline::Point{1.0 * x, 1.0 * y};
                                   },
                                   [] {}, [] {}, [] { return false; }},
      1280, 800};
};

TEST_F(QuizTyping, TheQuestionOnShowTakesTheTypingAndKeepsItThroughChecking) {
  run("tick 202\n");
  EXPECT_EQ(focused(), "none");  // the main screen: keys are shortcuts
  EXPECT_FALSE(SDL_IsTextInputActive());
  run("click quizee\ntick 13\n");
  ASSERT_EQ(run_.stage().at("quizehome").currentFrame(), 15);
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt1");
  EXPECT_TRUE(SDL_IsTextInputActive());
  typeText("Wh");
  typeText("at");
  EXPECT_EQ(text("input_txt1"), "What");

  press(std::string(kQuestions) + "s1");  // Check
  EXPECT_EQ(mark(), "c");
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt1");
  EXPECT_TRUE(SDL_IsTextInputActive());
  typeText("s");
  press(std::string(kQuestions) + "s1");
  EXPECT_EQ(mark(), "w");
  key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  key(SDL_SCANCODE_RETURN, SDLK_RETURN);  // Enter checks, as the check control does
  EXPECT_EQ(text("input_txt1"), "What");
  EXPECT_EQ(mark(), "c");
  press(std::string(kQuestions) + "ca1");  // Show answer
  EXPECT_EQ(text("c1"), "What");
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt1");

  // The next question takes the typing; the last one keeps what was typed.
  press(std::string(kQuestions) + "nextp");
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt2");
  typeText("Where");
  EXPECT_EQ(text("input_txt2"), "Where");
  EXPECT_EQ(text("input_txt1"), "What");
}

TEST_F(QuizTyping, AClosedQuizTakesNoTypingAndOpenedAgainItsQuestionDoes) {
  run("tick 202\nclick quizee\ntick 13\nclick quizehome/levelqiz/nextp\n");
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt2");
  press("quizehome/exitt3");
  run("tick 40\n");
  ASSERT_EQ(run_.stage().at("quizehome").currentFrame(), 2);
  EXPECT_EQ(focused(), "none");
  EXPECT_FALSE(SDL_IsTextInputActive());
  typeText("x");
  EXPECT_EQ(text("input_txt2"), "");
  run("click quizee\ntick 13\n");
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt2");
  EXPECT_TRUE(SDL_IsTextInputActive());
  // A press on the card, away from every control and field, lets the field go.
  timeline::Point onTheCard{640, 560};
  timeline::Clip* there = run_.stage().hitTest(onTheCard);
  ASSERT_NE(there, nullptr);
  ASSERT_FALSE(there->isTextField()) << there->path();
  pressAt(onTheCard);
  EXPECT_EQ(focused(), "none");
  EXPECT_FALSE(SDL_IsTextInputActive());
}

// A phone's keyboard edits the page's input element, whose text after each change reaches the
// field as a desktop's keys would: letters added, accents composed over the letter before, a
// word corrected in the middle, characters beyond the few bytes one text event holds.
TEST_F(QuizTyping, WhatThePageInputHoldsReachesTheFieldAsTypingAndEnterChecks) {
  run("tick 202\nclick quizee\ntick 13\n");
  ASSERT_EQ(focused(), "quizehome/levelqiz/input_txt1");
  const char* const inputHolds[] = {
      "W",
      "Wh",
      "Wha",
      "What",  // letter by letter
      "Whate",
      "Whaté",  // an accent composed over the last letter
      "Whatéé",
      "Wh",  // backspaces over two-byte characters
      "Wgat",
      "What",                    // a word corrected in the middle
      "日本語のテキストです😀😀",  // 38 bytes in twelve characters
      "",
      "What",  // cleared, and typed again
  };
  for (const char* holds : inputHolds) {
    send(platform::sdl::typingEvents(text("input_txt1"), holds));
    EXPECT_EQ(text("input_txt1"), holds);
  }
  EXPECT_EQ(mark(), "n");
  send(platform::sdl::enterEvents());
  EXPECT_EQ(mark(), "c");
  EXPECT_EQ(focused(), "quizehome/levelqiz/input_txt1");
}

}  // namespace
