#include "review_panel/progress_view.h"

#include <algorithm>

#include "course/line_table.h"
#include "review/review_session.h"

namespace review_panel {

namespace {

using review::ItemKind;
using review::ReviewItem;

int countOf(const std::vector<ReviewItem>& items, int lesson, ItemKind kind) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const ReviewItem& i) {
    return i.lesson == lesson && i.kind == kind;
  }));
}

}  // namespace

std::string progressText(const std::vector<ReviewItem>& course, const review::ReviewRecord& record,
                         const course::LessonTexts& texts, std::int64_t now) {
  const std::vector<ReviewItem> entered = review::enteredItems(course, record);
  const std::vector<ReviewItem> due = review::dueItems(course, record, now);
  std::string rows;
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
    const int lines = lesson.lastLine - lesson.firstLine + 1;
    rows += "Lesson " + std::to_string(lesson.number) + " " + texts.title(lesson.number) + ": " +
            std::to_string(heard) + " of " + std::to_string(lines) + " lines heard, " +
            std::to_string(reviewed) + " of " + std::to_string(words) + " words reviewed";
    const int inReview = countOf(entered, lesson.number, ItemKind::Word) +
                         countOf(entered, lesson.number, ItemKind::Line);
    if (inReview > 0) {
      const int dueNow =
          countOf(due, lesson.number, ItemKind::Word) + countOf(due, lesson.number, ItemKind::Line);
      rows += ", " + std::to_string(dueNow) + " due";
    }
    rows += "\n";
  }
  rows += "Quiz: " + std::to_string(record.quizRight()) + " of " +
          std::to_string(review::kQuizQuestions) + " right";
  return rows;
}

}  // namespace review_panel
