// The progress table as the learner reads it from a kept record: each lesson's lines heard, its
// words reviewed and what is due, and the quiz's right answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review_panel/progress_view.h"
#include "temp_content.h"

namespace {

using review::ItemKind;
using review::ReviewItem;

constexpr std::int64_t kNow = 1767603600;
constexpr std::int64_t kDay = 86400;

struct ProgressFixture : testing::Test {
  ProgressFixture() {
    content.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
        "clipFiles": ["clips.json"], "tables": {"lessons": "lessons.json"}})");
    content.write("clips.json", R"({"clips": {"root": {"frames": 1}}})");
    content.write("lessons.json", R"({"lessons": [
        {"lesson": 1, "title": "Meeting in the Park", "lines": []},
        {"lesson": 2, "title": "At the Corner Cafe", "lines": []}]})");
    course = content::loadCourse(content.dir());
    texts.emplace(*course);
    // Three words of lesson 1 and its twenty lines; one word and eighteen lines of lesson 2.
    for (int w = 1; w <= 3; ++w)
      items.push_back({ItemKind::Word, 1, w});
    for (int line = 1; line <= 20; ++line)
      items.push_back({ItemKind::Line, 1, line});
    items.push_back({ItemKind::Word, 2, 1});
    for (int line = 21; line <= 38; ++line)
      items.push_back({ItemKind::Line, 2, line});
  }

  review::Memory reviewedOnce(std::int64_t due) {
    review::Memory m;
    m.stability = 2;
    m.difficulty = 5;
    m.lastReview = kNow - kDay;
    m.due = due;
    m.reviews = 1;
    return m;
  }

  TempContent content;
  std::unique_ptr<content::CourseContent> course;
  std::optional<course::LessonTexts> texts;
  std::vector<ReviewItem> items;
};

TEST_F(ProgressFixture, EachLessonIsARowOfLinesHeardWordsReviewedAndDue) {
  review::ReviewRecord record;
  for (int line = 1; line <= 20; ++line)
    record.linesHeard.insert(line);
  for (int line = 21; line <= 25; ++line)
    record.linesHeard.insert(line);
  record.schedule["w1.1"] = reviewedOnce(kNow + 2 * kDay);  // not due yet
  record.schedule["w1.2"] = reviewedOnce(kNow - 60);        // due a minute ago
  record.schedule["w2.1"] = reviewedOnce(kNow - 60);        // graded before the lesson was heard
  record.quizMarks = "cc w c              ";

  const review_panel::ProgressTable table =
      review_panel::progressTable(items, record, *texts, kNow);
  ASSERT_EQ(table.lessons.size(), 10u);
  struct Row {
    const char* title;
    const char* lines;
    const char* words;
    const char* due;
  };
  // Lesson 1 has entered the review: word 2 and everything never graded is due (one word and
  // twenty lines). Lesson 2 is not heard to its end, so nothing of it is due, whatever its record.
  const Row rows[] = {{"1  Meeting in the Park", "20 / 20", "2 / 3", "22"},
                      {"2  At the Corner Cafe", "5 / 18", "1 / 1", "not yet"},
                      {"3", "0 / 31", "0 / 0", "not yet"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(table.lessons[i].title, rows[i].title);
    EXPECT_EQ(table.lessons[i].lines, rows[i].lines);
    EXPECT_EQ(table.lessons[i].words, rows[i].words);
    EXPECT_EQ(table.lessons[i].due, rows[i].due);
  }
  EXPECT_EQ(table.quiz, "Quiz: 3 of 20 right");
}

TEST_F(ProgressFixture, TheDueCountFallsAsTheLessonIsReviewedAndRisesWithTheClock) {
  review::ReviewRecord record;
  for (int line = 1; line <= 20; ++line)
    record.linesHeard.insert(line);
  for (const ReviewItem& item : items)
    if (item.lesson == 1) record.schedule[item.key()] = reviewedOnce(kNow + kDay);
  EXPECT_EQ(review_panel::progressTable(items, record, *texts, kNow).lessons[0].due, "0");
  EXPECT_EQ(review_panel::progressTable(items, record, *texts, kNow + kDay).lessons[0].due, "23");
  EXPECT_EQ(review_panel::progressTable(items, record, *texts, kNow).lessons[0].words, "3 / 3");
}

}  // namespace
