/*
 * Answers questions about a course line from the app's own table and holds the lesson files to
 * that table. The track, label and pose lookups all go through lineOf, which checks the line
 * number. checkLineTable compares each lesson line's pose with the table, then the total with the
 * course's count, and throws at the first mismatch.
 */
#include "line_table.h"

#include <cstdio>

#include "build_error.h"
#include "course/line_table.h"

namespace builder {

namespace {

// The app's own line table: the builder makes the recordings its cues will name.
const course::Line& lineOf(int line) {
  if (line < 1 || line > course::kLineCount) {
    throw BuildError("line " + std::to_string(line) + " lies on no track (lines are 1 to " +
                     std::to_string(course::kLineCount) + ")");
  }
  return course::lineTable()[line - 1];
}

}  // namespace

const TrackRule& trackOfLine(int line) {
  const std::string track = lineOf(line).track;
  for (const TrackRule& t : trackRules()) {
    if (t.name == track) return t;
  }
  throw BuildError("line " + std::to_string(line) + " lies on no track");
}

std::string segmentLabel(int line) {
  return lineOf(line).segmentLabel;
}

std::string expectedPose(int line) {
  return lineOf(line).pose;
}

void checkLineTable(const std::vector<Lesson>& lessons) {
  int count = 0;
  for (const Lesson& lesson : lessons) {
    char file[32];
    std::snprintf(file, sizeof file, "lesson%02d.txt", lesson.number);
    for (const LessonLine& line : lesson.lines) {
      ++count;
      // A surplus line is caught here, where its file can still be named; a shortage shows only in
      // the total after the loop.
      if (line.number > kLineCount) {
        throw BuildError(std::string("lessons/") + file + ": line " + std::to_string(line.number) +
                         " is more than the course's " + std::to_string(kLineCount) + " lines");
      }
      std::string want = expectedPose(line.number);
      if (line.pose != want) {
        throw BuildError(std::string("lessons/") + file + ": line " + std::to_string(line.number) +
                         " (\"" + line.text.substr(0, 40) + "...\") is spoken by \"" + line.pose +
                         "\", but the line table expects \"" + want + "\"");
      }
    }
  }
  if (count != kLineCount) {
    throw BuildError("the lessons have " + std::to_string(count) + " lines; the course needs " +
                     std::to_string(kLineCount));
  }
}

}  // namespace builder
