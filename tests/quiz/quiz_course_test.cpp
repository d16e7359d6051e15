// The quiz on the real built course: every question takes the answer its table gives, and only
// the question on show, only while the panel is open, takes the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_run.h"

namespace {

// Ends with a slash so that a clip's name can be added directly: path("s", 4) gives
// "quizehome/levelqiz/s4".
constexpr const char* kQuestions = "quizehome/levelqiz/";

struct Question {
  int frame;
  std::string answer;
};

// Read from the loaded course itself, so the tests follow the content when an answer is changed
// there.
std::vector<Question> tableOfAnswers(const CourseRun& run) {
  std::vector<Question> questions;
  for (const auto& row : run.content().table("quiz").json.at("answers"))
    questions.push_back({row.at("question").get<int>(), row.at("answer").get<std::string>()});
  return questions;
}

std::string path(const char* name, int frame) {
  return kQuestions + std::string(name) + std::to_string(frame);
}

class QuizOnTheCourse : public ::testing::Test {
 protected:
  // Opens the quiz panel and gives it time to settle. The fixture is built anew for each test, so
  // none inherits typed text or a mark from another.
  QuizOnTheCourse() { run_.run("tick 202\nclick quizee\ntick 13\n"); }

  void stepTo(int frame) {
    timeline::Clip& questions = run_.stage().at("quizehome/levelqiz");
    // Moves by the learner's own buttons, one click at a time, reading the frame again after each.
    // At most one of the two loops runs, and a button that stopped working would keep its loop
    // going forever.
    while (questions.currentFrame() < frame)
      run_.run(std::string("click ") + kQuestions + "nextp\n");
    while (questions.currentFrame() > frame)
      run_.run(std::string("click ") + kQuestions + "prevp\n");
  }

  std::string markAfterChecking(int frame, const std::string& typed) {
    run_.run("type " + path("input_txt", frame) + " \"" + typed + "\"\nclick " + path("s", frame) +
             "\n");
    // The mark is the label the "ansewer" clip stands on after the check: "c" for a right answer,
    // "w" for a wrong one.
    return std::string(run_.stage().at(std::string(kQuestions) + "ansewer").currentLabel());
  }

  // Every clip the pointer reaches on a grid over the whole stage.
  std::vector<std::string> pathsUnderThePointer() const {
    std::vector<std::string> hit;
    // Points lie 8 apart, 160 across and 100 down, so a target narrower than that could slip
    // between them. A clip is listed once for every point that reaches it, so callers should only
    // ask whether a path is present.
    for (double y = 2; y < 800; y += 8) {
      for (double x = 2; x < 1280; x += 8) {
        if (timeline::Clip* c = run_.stage().hitTest({x, y})) hit.push_back(c->path());
      }
    }
    return hit;
  }

  CourseRun run_;
};

TEST_F(QuizOnTheCourse, EveryQuestionIsRightWithItsOwnAnswerAndWrongWithAnother) {
  std::vector<Question> questions = tableOfAnswers(run_);
  // Without this an empty or shortened table would let the loop below pass with questions left
  // out.
  ASSERT_EQ(questions.size(), 20u);
  for (size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    SCOPED_TRACE("question on frame " + std::to_string(q.frame));
    stepTo(q.frame);
    ASSERT_EQ(run_.stage().at("quizehome/levelqiz").currentFrame(), q.frame);
    EXPECT_EQ(markAfterChecking(q.frame, q.answer), "c");
    // A neighbour's word, unless it is the same word.
    const std::string& other = questions[(i + 1) % questions.size()].answer;
    if (other != q.answer) {
      EXPECT_EQ(markAfterChecking(q.frame, other), "w");
    }
    // Clicking "ca" puts the right answer into the text "c" of the same question, whatever was
    // typed before.
    run_.run("click " + path("ca", q.frame) + "\n");
    EXPECT_EQ(run_.query("text " + path("c", q.frame)),
              path("c", q.frame) + " text=\"" + q.answer + "\"");
  }
}

TEST_F(QuizOnTheCourse, OnlyTheQuestionOnShowTakesThePointer) {
  // Frame 11 is visited too. No question has that number, so there every control looked for below
  // must be out of reach.
  for (int frame = 1; frame <= 21; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    stepTo(frame);
    std::vector<std::string> hit = pathsUnderThePointer();
    auto reached = [&](const std::string& p) {
      return std::find(hit.begin(), hit.end(), p) != hit.end();
    };
    for (int other = 1; other <= 21; ++other) {
      if (other == 11) continue;
      for (const char* name : {"input_txt", "s", "ca", "c"}) {
        if (other == frame && std::string(name) == "c") continue;  // empty until shown
        EXPECT_EQ(reached(path(name, other)), other == frame) << path(name, other);
      }
    }
    // The tap that a learner makes lands on the control itself.
    if (frame != 11) {
      for (const char* name : {"input_txt", "s", "ca"}) {
        timeline::Clip& c = run_.stage().at(path(name, frame));
        // The grid shows only that a control is reached somewhere. This asks for its centre, where
        // another clip lying on top would take the tap.
        EXPECT_EQ(run_.stage().hitTest(run_.stage().bounds(c).centre()), &c) << c.path();
      }
    }
  }
}

TEST_F(QuizOnTheCourse, AtRestNothingOfTheQuizTakesThePointer) {
  run_.run("click quizehome/exitt3\ntick 15\n");
  // Makes sure the panel really has closed, since otherwise the search below would be testing the
  // wrong state.
  ASSERT_EQ(run_.stage().at("quizehome").currentFrame(), 2);
  // Searching from position 0 matches only at the start of a path, which covers "quizehome" and
  // everything inside it. The "quizee" button that opens the panel doesn't begin that way and may
  // still be hit.
  for (const std::string& p : pathsUnderThePointer())
    EXPECT_NE(p.rfind("quizehome", 0), 0u) << p;
}

}  // namespace
