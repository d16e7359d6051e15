#pragma once

#include <array>
#include <string>

#include "content/course_content.h"
#include "course/line_table.h"

namespace course {

// What the built lessons table says for the learner to read: each lesson's title, and each
// line's words and the name of its speaker, as the lesson sources give them.
class LessonTexts {
 public:
  // Throws content::ContentError naming the table's file and the field.
  explicit LessonTexts(const content::CourseContent& content);

  // Lesson k (1 to 10); empty for a lesson the table leaves out.
  const std::string& title(int lesson) const;
  // Line n (1 to 265); empty for a line the table leaves out.
  const std::string& words(int line) const;
  const std::string& speaker(int line) const;

 private:
  struct SpokenLine {
    std::string words;
    std::string speaker;
  };
  const SpokenLine& spoken(int line) const;

  std::array<std::string, kLessonCount> titles_;
  std::array<SpokenLine, kLineCount> lines_;
};

}  // namespace course
