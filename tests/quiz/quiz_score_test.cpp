// The score after the last question on the real built course: how many of the twenty the last
// check of each marked right, and which to look at again, on a card over question 21 that
// leaves the question clip where it was.
#include <gtest/gtest.h>

#include <string>

#include "course_run.h"

namespace {

constexpr const char* kQuestions = "quizehome/levelqiz/";

std::string path(const std::string& name) {
  return kQuestions + name;
}
std::string path(const char* name, int frame) {
  return path(name + std::to_string(frame));
}

class QuizScore : public ::testing::Test {
 protected:
  QuizScore() { run_.run("tick 202\nclick quizee\ntick 13\n"); }

  std::string answerOf(int frame) const {
    for (const auto& row : run_.content().table("quiz").json.at("answers")) {
      if (row.at("question").get<int>() == frame) return row.at("answer").get<std::string>();
    }
    return "";
  }
  void check(int frame, const std::string& typed) {
    run_.run("type " + path("input_txt", frame) + " \"" + typed + "\"\nclick " + path("s", frame) +
             "\n");
  }
  void next() { run_.run("click " + path("nextp") + "\n"); }
  std::string text(const std::string& name) { return run_.stage().at(path(name)).text(); }
  bool cardShown() { return run_.stage().at(path("scorecard")).visible(); }

  CourseRun run_;
};

TEST_F(QuizScore, CountsTheLastCheckOfEachQuestionAndNamesTheOnesToRevisit) {
  for (int frame = 1; frame <= 21; ++frame) {
    if (frame != 11 && frame != 20) {
      // Question 3 put right after a miss, question 5 wrong after a right check, 14 only missed.
      if (frame == 3) check(frame, "x");
      check(frame, frame == 14 ? "x" : answerOf(frame));
      if (frame == 5) check(frame, answerOf(frame) + " ");
    }
    if (frame < 21) next();
  }
  ASSERT_EQ(run_.stage().at("quizehome/levelqiz").currentFrame(), 21);
  EXPECT_FALSE(cardShown());
  run_.run("click " + path("scoreb") + "\n");
  EXPECT_TRUE(cardShown());
  EXPECT_EQ(text("scorecard/total"), "17 of 20 right");
  EXPECT_EQ(text("scorecard/revisit1"), "Look again at question 5.");
  // Frames 14 and 20 are read as questions 13 and 19.
  EXPECT_EQ(text("scorecard/revisit2"), "Look again at question 13. Not checked yet: question 19.");

  // The card covers the question: a tap on the check control reaches the card, not the check.
  timeline::Clip& checkControl = run_.stage().at(path("s", 21));
  EXPECT_NE(run_.stage().hitTest(run_.stage().bounds(checkControl).centre()), &checkControl);

  run_.run("click " + path("scorecard/backq") + "\n");
  EXPECT_FALSE(cardShown());
  EXPECT_EQ(run_.stage().hitTest(run_.stage().bounds(checkControl).centre()), &checkControl);

  // Putting question 14 right counts at the next look.
  run_.run("click " + path("prevp") + "\n");
  for (int frame = 20; frame > 14; --frame)
    run_.run("click " + path("prevp") + "\n");
  check(14, answerOf(14));
  for (int frame = 14; frame < 21; ++frame)
    next();
  run_.run("click " + path("scoreb") + "\n");
  EXPECT_EQ(text("scorecard/total"), "18 of 20 right");
  EXPECT_EQ(text("scorecard/revisit2"), "Not checked yet: question 19.");
}

TEST_F(QuizScore, ShowingTheScoreLeavesTheLastQuestionAsItWas) {
  for (int frame = 1; frame < 21; ++frame)
    next();
  check(21, answerOf(21));
  run_.run("click " + path("scoreb") + "\n");
  EXPECT_EQ(run_.query("show quizehome/levelqiz"),
            "quizehome/levelqiz frame=21 label=- playing=0 visible=1");
  EXPECT_EQ(run_.query("show quizehome/levelqiz/ansewer"),
            "quizehome/levelqiz/ansewer frame=2 label=c playing=0 visible=1");
  EXPECT_EQ(text("scorecard/total"), "1 of 20 right");
  EXPECT_EQ(text("scorecard/revisit1"),
            "Not checked yet: questions 1, 2, 3, 4, 5, 6, 7, 8, 9 and 10.");
  // Enter behind the card checks nothing the learner cannot see.
  run_.run("type " + path("input_txt", 21) + " \"x\"\nkey enter\n");
  EXPECT_EQ(run_.query("show quizehome/levelqiz/ansewer"),
            "quizehome/levelqiz/ansewer frame=2 label=c playing=0 visible=1");
  // Next on the last question still changes nothing.
  next();
  EXPECT_EQ(run_.stage().at("quizehome/levelqiz").currentFrame(), 21);
  // Leaving the last question puts the card away; it comes back hidden.
  run_.run("click " + path("scorecard/backq") + "\nclick " + path("scoreb") + "\nclick " +
           path("prevp") + "\nclick " + path("nextp") + "\n");
  EXPECT_FALSE(cardShown());
}

}  // namespace
