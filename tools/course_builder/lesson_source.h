#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace builder {

// One spoken line of a lesson conversation, numbered across the whole course from 1.
struct LessonLine {
  int number = 0;
  int lesson = 0;
  std::string pose;  // the speaker's pose label, which also picks the voice
  std::string text;
  std::string speaker;  // the speaker's name, as the learner reads it
};

struct Lesson {
  int number = 0;
  std::string title;
  std::string scene;
  std::vector<LessonLine> lines;
  int firstLine() const { return lines.front().number; }
  int lastLine() const { return lines.back().number; }
};

// `s` without the blanks at either end.
std::string trim(const std::string& s);

// The rows of a course source text, one a line. For each line with text (trimmed) `row` is
// called with it and with `fail`, which throws a BuildError naming the file and the line.
using SourceFault = std::function<void(const std::string& problem)>;
void forEachSourceRow(
    const std::string& fileName, const std::string& source,
    const std::function<void(const std::string& line, const SourceFault& fail)>& row);

// The whole of a source file; one that cannot be read stops the build.
std::string readSourceFile(const std::filesystem::path& file);

// Parses one lesson file ("title:", "scene:", a "speaker: pose = Name" for each pose that speaks,
// then "pose: text" per line). `firstLineNumber` is the course-wide number of its first line.
// Faults name the file and its line.
Lesson parseLesson(const std::string& fileName, const std::string& source, int lessonNumber,
                   int firstLineNumber);

// Reads lesson01.txt to lesson10.txt from `folder`, numbering the lines across them.
std::vector<Lesson> readLessons(const std::filesystem::path& folder, int lessonCount);

}  // namespace builder
