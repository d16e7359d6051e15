/*
 * Builds the flat list that the panel's sittings, due count and progress table work from, scanning
 * the whole word table once per lesson, so a word whose lesson number matches no lesson is left
 * out.
 */
#include "review_panel/course_items.h"

#include "course/line_table.h"

namespace review_panel {

std::vector<review::ReviewItem> courseItems(const content::ReviewWordsTable& words) {
  std::vector<review::ReviewItem> items;
  for (const course::Lesson& lesson : course::lessons()) {
    for (const content::ReviewWordsTable::Word& word : words.words) {
      if (word.lesson == lesson.number)
        items.push_back({review::ItemKind::Word, lesson.number, word.number});
    }
    for (int line = lesson.firstLine; line <= lesson.lastLine; ++line)
      items.push_back({review::ItemKind::Line, lesson.number, line});
  }
  return items;
}

}  // namespace review_panel
