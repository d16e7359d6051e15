#include "course/lesson_texts.h"

#include <utility>

namespace course {

LessonTexts::LessonTexts(const content::CourseContent& content) {
  content::JsonReader table = content.table("lessons").reader();
  for (const content::JsonReader& lesson : table.objects("lessons")) {
    int k = lesson.integer("lesson");
    std::string title = lesson.string("title");
    if (k >= 1 && k <= kLessonCount) titles_[k - 1] = std::move(title);
    for (const content::JsonReader& entry : lesson.objects("lines")) {
      int n = entry.integer("line");
      SpokenLine spoken{entry.string("text"), entry.string("speaker")};
      if (n >= 1 && n <= kLineCount) lines_[n - 1] = std::move(spoken);
    }
  }
}

const std::string& LessonTexts::title(int lesson) const {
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
