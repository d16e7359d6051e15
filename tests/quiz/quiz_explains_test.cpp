// The quiz on the real built course says why a typed word is marked wrong, when it can tell, and
// the mark stays the exact comparison whatever it says.
#include <gtest/gtest.h>

#include <string>

#include "course_run.h"

namespace {

constexpr const char* kQuestions = "quizehome/levelqiz/";

std::string path(const char* name, int frame) {
  return kQuestions + std::string(name) + std::to_string(frame);
}

struct Typed {
  int frame;
  const char* typed;
  const char* mark;
  const char* why;
};

// Questions 1, 2 and 8 ask for "What", "Where" and "Where"; 3 and 6 for "How"; 12 and 16 (read
// as 11 and 15) for "Do" and "Does".
const Typed kTyped[] = {
    {1, "What", "c", ""},
    {1, "what", "w", "Start with a capital letter: What"},
    {1, "WHAT", "w", "Write a capital first letter, then small ones: What"},
    {1, " What", "w", "Take out the space before the word."},
    {1, "What ", "w", "Take out the space after the word."},
    {1, "What  ", "w", "Take out the spaces after the word."},
    {1, "  What ", "w", "Take out the spaces before and after the word."},
    {1, " what", "w", "Take out the space before the word. Start with a capital letter: What"},
    {2, "Whare", "w", "One letter is wrong: Where"},
    {2, "Wher", "w", "One letter is missing: Where"},
    {2, "wher", "w", "One letter is missing: Where"},
    {2, "Wheere", "w", "One letter too many: Where"},
    {2, "Wehre", "w", "Two letters are the wrong way round: Where"},
    {1, "Wh\u00e4t", "w", "One letter is wrong: What"},
    {1, "Where", "w", "\u201cWhere\u201d is the word for questions 2 and 8, not this one."},
    {1, "where ", "w",
     "Take out the space after the word. \u201cWhere\u201d is the word for questions 2 and 8, not "
     "this one."},
    {16, "Do", "w", "\u201cDo\u201d is the word for question 11, not this one."},
    {12, "Does", "w", "\u201cDoes\u201d is the word for question 15, not this one."},
    // The same word answers question 6: nothing to say about another question.
    {3, "how", "w", "Start with a capital letter: How"},
    {1, "", "w", "The box is empty: type the word first."},
    {1, "   ", "w", "The box is empty: type the word first."},
    {1, "Banana", "w", ""},
    {1, "Wh at", "w", "Write it as one word: What"},
    {1, "wh  at", "w", "Write it as one word: What"},
};

class QuizOpen : public ::testing::Test {
 protected:
  QuizOpen() { run_.run("tick 202\nclick quizee\ntick 13\n"); }

  void stepTo(int frame) {
    timeline::Clip& questions = run_.stage().at("quizehome/levelqiz");
    while (questions.currentFrame() < frame)
      run_.run(std::string("click ") + kQuestions + "nextp\n");
  }

  void check(int frame, const std::string& typed) {
    run_.run("type " + path("input_txt", frame) + " \"" + typed + "\"\nclick " + path("s", frame) +
             "\n");
  }

  std::string mark() {
    return std::string(run_.stage().at("quizehome/levelqiz/ansewer").currentLabel());
  }
  std::string why() { return run_.stage().at("quizehome/levelqiz/why").text(); }

  CourseRun run_;
};

class QuizExplains : public QuizOpen, public ::testing::WithParamInterface<Typed> {};

TEST_P(QuizExplains, SaysWhyBesideTheMarkItLeavesAsItWas) {
  const Typed& t = GetParam();
  stepTo(t.frame);
  check(t.frame, t.typed);
  EXPECT_EQ(mark(), t.mark);
  EXPECT_EQ(why(), t.why);
}

INSTANTIATE_TEST_SUITE_P(TypedAnswers, QuizExplains, ::testing::ValuesIn(kTyped),
                         [](const auto& c) { return "typed" + std::to_string(c.index); });

// The words go with the mark: a right check, Show answer and stepping on all clear them.
TEST_F(QuizOpen, TheWordsGoWithTheMark) {
  const std::string wrong = "Take out the space before the word.";
  check(1, " What");
  ASSERT_EQ(why(), wrong);
  check(1, "What");
  EXPECT_EQ(why(), "");

  check(1, " What");
  run_.run(std::string("click ") + path("ca", 1) + "\n");
  EXPECT_EQ(mark(), "n");
  EXPECT_EQ(why(), "");

  check(1, " What");
  run_.run(std::string("click ") + kQuestions + "nextp\n");
  EXPECT_EQ(mark(), "n");
  EXPECT_EQ(why(), "");
  run_.run(std::string("click ") + kQuestions + "prevp\n");
  EXPECT_EQ(why(), "");
}

}  // namespace
