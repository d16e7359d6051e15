/*
 * Moves the content's lesson texts into two fixed arrays at construction, then answers each lookup
 * by number with a reference into them, or to an empty entry when the number is out of range.
 */
#include "course/lesson_texts.h"

#include <utility>

#include "content/lesson_texts_table.h"

namespace course {

LessonTexts::LessonTexts(const content::CourseContent& content) {
  content::LessonTextsTable table =
      content::readLessonTextsTable(content, kLessonCount, kLineCount);
  // Slots the table never names keep their default empty strings.
  for (content::LessonTextsTable::Lesson& lesson : table.lessons) {
    titles_[lesson.lesson - 1] = std::move(lesson.title);
    for (content::LessonTextsTable::Line& line : lesson.lines)
      lines_[line.line - 1] = {std::move(line.text), std::move(line.speaker)};
  }
}

const std::string& LessonTexts::title(int lesson) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string none;
  return lesson >= 1 && lesson <= kLessonCount ? titles_[lesson - 1] : none;
}

const LessonTexts::SpokenLine& LessonTexts::spoken(int line) const {
  static const SpokenLine none;
  return line >= 1 && line <= kLineCount ? lines_[line - 1] : none;
}

const std::string& LessonTexts::words(int line) const {
  return spoken(line).words;
}

const std::string& LessonTexts::speaker(int line) const {
  return spoken(line).speaker;
}

}  // namespace course
