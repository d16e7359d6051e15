// The quiz source's rules: every question frame once, one gap in each prompt, and expected
// answers that a learner can type and that open the right kind of question.
#include <gtest/gtest.h>

#include <string>

#include "course_builder/build_error.h"
#include "course_builder/quiz_source.h"

namespace {

using builder::BuildError;
using builder::parseQuizSource;

// A whole source whose question on `frame` reads `line` instead, or is left out when empty.
std::string sourceWith(int frame = 0, const std::string& line = "-") {
  std::string s =
      "first: Question words | Type the word.\n"
      "interlude: Part 2 | Now the verbs.\n"
      "second: Yes/no questions | Type the verb.\n";
  for (int n = 1; n <= 21; ++n) {
    // The interlude takes frame 11, which leaves twenty questions on frames 1 to 10 and 12 to 21.
    if (n == 11) continue;
    // With the default frame 0 no question matches, so the whole valid source comes back.
    if (n == frame) {
      if (line != "-") s += line + "\n";
      continue;
    }
    // The stock answer has to fit its group, or a case would stop on this line and not on the
    // fault it plants: a question word before the interlude, a verb after it.
    s += std::to_string(n) + " | ___ is it? | It's a cat. | " + (n < 11 ? "What" : "Is") + "\n";
  }
  return s;
}

TEST(QuizSource, ReadsTheGroupsTheInterludeAndTwentyQuestionsInFrameOrder) {
  // Question 12 is given last, after question 21, so finding it in its place below proves that the
  // parser orders by frame and not by line.
  std::string source = sourceWith(12, "") + "12 | ___ you like tea? | Yes, I do. | Do\n";
  builder::QuizSource quiz = parseQuizSource("questions.txt", source);
  EXPECT_EQ(quiz.first.heading, "Question words");
  EXPECT_EQ(quiz.second.instruction, "Type the verb.");
  EXPECT_EQ(quiz.interludeTitle, "Part 2");
  ASSERT_EQ(quiz.questions.size(), 20u);
  EXPECT_EQ(quiz.questions[0].frame, 1);
  EXPECT_EQ(quiz.questions[9].frame, 10);
  // Frames 1 to 10 fill indexes 0 to 9, and with frame 11 skipped, frame 12 follows at index 10.
  const builder::QuizQuestion& q12 = quiz.questions[10];
  EXPECT_EQ(q12.frame, 12);
  EXPECT_EQ(q12.prompt, "___ you like tea?");
  EXPECT_EQ(q12.reply, "Yes, I do.");
  EXPECT_EQ(q12.answer, "Do");
  EXPECT_EQ(quiz.questions[19].frame, 21);
}

struct BadSource {
  // Becomes the test's name suffix, so it must be unique and hold only characters that GoogleTest
  // accepts in a name.
  const char* name;
  std::string source;
  const char* message;  // what the build stops with
};

class QuizSourceFault : public ::testing::TestWithParam<BadSource> {};

// Another exception type is not caught here and fails the test as well, so a fault must surface as
// a BuildError.
TEST_P(QuizSourceFault, StopsTheBuildNamingTheQuestion) {
  try {
    parseQuizSource("questions.txt", GetParam().source);
    FAIL() << "no fault found";
  } catch (const BuildError& e) {
    // A substring is enough, so a row may quote just the part of the message that matters to it.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Each row breaks one rule and leaves the rest of the source valid. Some rows also fix which rule
// speaks first: "How much" holds a space, yet its eight characters are reported as a wrong length,
// so length is checked before letters. The rows that append to a full source test what an extra
// line does, and NoFirstGroup cuts away the interlude along with the first heading but expects the
// heading to be named.
INSTANTIATE_TEST_SUITE_P(
    Rules, QuizSourceFault,
    ::testing::Values(
        BadSource{"LowerCase", sourceWith(3, "3 | ___ is it? | A cat. | what"),
                  "questions.txt:6: question 3: the expected answer \"what\" must start with a "
                  "capital letter"},
        BadSource{"CapitalInside", sourceWith(4, "4 | ___ is it? | A cat. | WHat"),
                  "question 4: the expected answer \"WHat\" must be letters only"},
        BadSource{"Space", sourceWith(5, "5 | ___ is it? | A cat. | How much"),
                  "question 5: the expected answer \"How much\" must have two to six letters"},
        BadSource{"Punctuation", sourceWith(13, "13 | ___ it? | Yes. | Is,"),
                  "question 13: the expected answer \"Is,\" must be letters only"},
        BadSource{"OneLetter", sourceWith(2, "2 | ___ is it? | A cat. | W"),
                  "question 2: the expected answer \"W\" must have two to six letters"},
        BadSource{"SevenLetters", sourceWith(14, "14 | ___ go? | Yes. | Shouldd"),
                  "must have two to six letters, not 7"},
        BadSource{"NonAscii", sourceWith(6, "6 | ___ is it? | A cat. | Wh\xc3\xa9re"),
                  "question 6: the expected answer \"Wh\xc3\xa9re\" must be letters only"},
        BadSource{"VerbInTheFirstGroup", sourceWith(7, "7 | ___ it a cat? | Yes. | Is"),
                  "question 7: the expected answer \"Is\" is not a question word"},
        BadSource{"QuestionWordInTheSecondGroup", sourceWith(20, "20 | ___ is it? | A cat. | What"),
                  "question 20: the expected answer \"What\" is not a verb that opens"},
        BadSource{"NoGap", sourceWith(8, "8 | What is it? | A cat. | What"),
                  "question 8: the prompt needs exactly one gap"},
        BadSource{"TwoGaps", sourceWith(8, "8 | ___ is ___? | A cat. | What"),
                  "question 8: the prompt needs exactly one gap"},
        BadSource{"Missing", sourceWith(17, ""), "questions.txt: no question 17"},
        BadSource{"Twice", sourceWith() + "9 | ___ is it? | A cat. | What\n",
                  "question 9: already given on line 12"},
        BadSource{"OnTheInterlude", sourceWith() + "11 | ___ is it? | A cat. | What\n",
                  "question 11: frame 11 is the interlude"},
        BadSource{"PastTheEnd", sourceWith() + "22 | ___ it? | Yes. | Is\n",
                  "question 22: questions stand on frames 1 to 21"},
        BadSource{"ThreeFields", sourceWith(1, "1 | ___ is it? | What"),
                  "question 1: expected four fields"},
        BadSource{"NoFirstGroup", sourceWith().substr(sourceWith().find("second:")),
                  "no \"first:\" line"},
        BadSource{"Gibberish", sourceWith() + "just some words\n", "expected \"N | prompt"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
