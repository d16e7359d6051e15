// The expected answers table as the app reads it: one answer for each of the twenty question
// frames, none for the interlude.
#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"
#include "quiz/expected_answers.h"

namespace {

// A table with an answer for every question frame but `skipped`, then `extra` rows.
content::CourseContent contentWith(int skipped, nlohmann::json extra = nlohmann::json::array()) {
  // Frames run from 1 to 21 and frame 11 is the interlude, which leaves twenty answers. Since no
  // frame is 0, passing 0 as `skipped` gives the complete table.
  nlohmann::json answers = nlohmann::json::array();
  for (int n = 1; n <= 21; ++n) {
    if (n != 11 && n != skipped)
      answers.push_back({{"question", n}, {"answer", "A" + std::to_string(n)}});
  }
  // Extra rows come last, so one that repeats a frame is met as the second answer, after the
  // regular one.
  for (const auto& row : extra)
    answers.push_back(row);
  content::CourseContent content;
  // The table carries its file name beside its JSON, and that name is what the fault tests look
  // for in the message.
  content.tables["quiz"] = {"generated/quiz-answers.json", {{"answers", answers}}};
  return content;
}

// Frames 10 and 12 lie on either side of the interlude. The answer for 12 is the eleventh row, so
// indexing by row position instead of by the "question" field would give the wrong word from there
// on.
TEST(ExpectedAnswers, IndexesTheAnswersByTheFrameOfTheirQuestion) {
  content::CourseContent content = contentWith(0);
  quiz::ExpectedAnswers answers(content);
  EXPECT_EQ(answers.of(1), "A1");
  EXPECT_EQ(answers.of(10), "A10");
  EXPECT_EQ(answers.of(12), "A12");
  EXPECT_EQ(answers.of(21), "A21");
}

struct BadTable {
  const char* name;
  int skipped;
  nlohmann::json extra;
  // A part of the expected message, not the whole of it.
  const char* message;
};

class ExpectedAnswersFault : public ::testing::TestWithParam<BadTable> {};

TEST_P(ExpectedAnswersFault, IsAContentErrorNamingTheFileAndField) {
  content::CourseContent content = contentWith(GetParam().skipped, GetParam().extra);
  try {
    quiz::ExpectedAnswers answers(content);
    // Reached only if the constructor accepted the table. An exception of another type isn't
    // caught here and fails the test as well.
    FAIL() << "no fault found";
  } catch (const content::ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("generated/quiz-answers.json"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

using nlohmann::json;
// The "Empty" and "NotText" rows leave out the regular answer for 4, so the faulty row is the only
// one for that question and can't be reported as a second answer instead. Each name becomes part
// of a test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpectedAnswersFault,
    ::testing::Values(
        BadTable{"Missing", 7, json::array(), "no answer for question 7"},
        BadTable{"OnTheInterlude", 0, json::array({{{"question", 11}, {"answer", "Is"}}}),
                 "no question stands on frame 11"},
        BadTable{"PastTheEnd", 0, json::array({{{"question", 22}, {"answer", "Is"}}}),
                 "no question stands on frame 22"},
        BadTable{"Twice", 0, json::array({{{"question", 3}, {"answer", "How"}}}),
                 "question 3 has a second answer"},
        BadTable{"Empty", 4, json::array({{{"question", 4}, {"answer", ""}}}), "is empty"},
        BadTable{"NotText", 4, json::array({{{"question", 4}, {"answer", 4}}}), "answer"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
