/*
 * Turns the review record into finished text for the progress frame, a row per lesson and a line
 * for the quiz. Lines heard are looked up by line number, words by their item key in the schedule,
 * and the due column comes from the item filters that also give the panel its count. Nothing is
 * kept between calls, so a changed record needs a new table.
 */
#include "review_panel/progress_view.h"

#include <algorithm>

#include "course/line_table.h"
#include "review/review_session.h"

namespace review_panel {

namespace {

using review::ItemKind;
using review::ReviewItem;

int countOf(const std::vector<ReviewItem>& items, int lesson) {
  return static_cast<int>(std::count_if(items.begin(), items.end(),
                                        [&](const ReviewItem& i) { return i.lesson == lesson; }));
}

std::string outOf(int part, int whole) {
  return std::to_string(part) + " / " + std::to_string(whole);
}

// "3  The Way to the Station", or the number alone for a lesson the table leaves untitled.
std::string titled(int lesson, const std::string& title) {
  return title.empty() ? std::to_string(lesson) : std::to_string(lesson) + "  " + title;
}

}  // namespace

ProgressTable progressTable(const std::vector<ReviewItem>& course,
                            const review::ReviewRecord& record, const course::LessonTexts& texts,
                            std::int64_t now) {
  const std::vector<ReviewItem> entered = review::enteredItems(course, record);
  const std::vector<ReviewItem> due = review::dueItems(course, record, now);
  ProgressTable table;
  // The panel fills its row i + 1 from entry i, so the rows must keep the lessons' order.
  for (const course::Lesson& lesson : course::lessons()) {
    int heard = 0;
    for (int line = lesson.firstLine; line <= lesson.lastLine; ++line)
      heard += record.linesHeard.contains(line) ? 1 : 0;
    int words = 0, reviewed = 0;
    for (const ReviewItem& item : course) {
      if (item.lesson != lesson.number || item.kind != ItemKind::Word) continue;
      ++words;
      reviewed += record.schedule.contains(item.key()) ? 1 : 0;
    }
    // Tells two kinds of nothing due apart: a lesson with entered items but none due shows "0",
    // one with no entered items "not yet".
    const bool inReview = countOf(entered, lesson.number) > 0;
    table.lessons.push_back({titled(lesson.number, texts.title(lesson.number)),
                             outOf(heard, lesson.lastLine - lesson.firstLine + 1),
                             outOf(reviewed, words),
                             inReview ? std::to_string(countOf(due, lesson.number)) : "not yet"});
  }
  table.quiz = "Quiz: " + std::to_string(record.quizRight()) + " of " +
               std::to_string(review::kQuizQuestions) + " right";
  return table;
}

}  // namespace review_panel
