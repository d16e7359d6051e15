#pragma once

#include <string>
#include <vector>

#include "content/course_content.h"

namespace content {

// What the content's "lessons" table gives the learner to read: each lesson's title, and each
// line's words and the name of its speaker. Fields the builder writes beside these are not read.
struct LessonTextsTable {
  struct Line {
    int line = 0;
    std::string text;
    std::string speaker;
  };
  struct Lesson {
    int lesson = 0;
    std::string title;
    std::vector<Line> lines;
  };
  std::vector<Lesson> lessons;
};

// Lessons are numbered 1 to `lessonCount` and lines 1 to `lineCount`, each at most once; a lesson
// or line the table leaves out has no text. Throws ContentError naming the table's file, the
// object path and the field.
LessonTextsTable readLessonTextsTable(const CourseContent& content, int lessonCount, int lineCount);

}  // namespace content
