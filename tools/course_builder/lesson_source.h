#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace builder {

// One spoken line of a lesson conversation, numbered across the whole course from 1.
struct LessonLine {
  int number = 0;
  int lesson = 0;
  std::string pose;  // the speaker's pose label, which also picks the voice
  std::string text;
};

struct Lesson {
  int number = 0;
  std::string title;
  std::string scene;
  std::vector<LessonLine> lines;
  int firstLine() const { return lines.front().number; }
  int lastLine() const { return lines.back().number; }
};

// Parses one lesson file ("title:", "scene:", then "pose: text" per line). `firstLineNumber`
// is the course-wide number of its first line. Faults name the file and its line.
Lesson parseLesson(const std::string& fileName, const std::string& source, int lessonNumber,
                   int firstLineNumber);

// Reads lesson01.txt to lesson10.txt from `folder`, numbering the lines across them.
std::vector<Lesson> readLessons(const std::filesystem::path& folder, int lessonCount);

}  // namespace builder
