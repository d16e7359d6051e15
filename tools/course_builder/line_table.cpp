#include "line_table.h"

#include <array>
#include <cstdio>

#include "build_error.h"

namespace builder {

namespace {

// A run of lines that alternate between two poses, starting with `first`.
struct PoseRun {
  int firstLine;
  int lastLine;
  const char* first;
  const char* second;  // nullptr: a single-pose run
};

constexpr std::array<PoseRun, 24> kPoseRuns{{
    {1, 20, "l1man", "l1woman"},        {21, 26, "l2man", "l2woman"},
    {27, 33, "l2woman", "l2man"},       {34, 38, "l2woman", "l2man"},
    {39, 44, "l3man1", "l3man2"},       {45, 51, "l3man3", "l3man2"},
    {52, 69, "l3man1", "l3man3"},       {70, 92, "l4man1", "l4man2"},
    {93, 96, "l5boy", "l5woman"},       {97, 110, "l5man", "l5woman"},
    {111, 111, "l5boy", nullptr},       {112, 112, "l5man", nullptr},
    {113, 117, "l6man1", "l6man2"},     {118, 144, "l6man3", "l6man1"},
    {145, 145, "nophoto", nullptr},     {146, 187, "l7woman1", "l7woman2"},
    {188, 188, "nophoto", nullptr},     {189, 207, "l8woman", "l8man"},
    {208, 208, "nophoto", nullptr},     {209, 211, "l9woman1", "l9woman2"},
    {212, 238, "l9woman3", "l9woman2"}, {239, 247, "l9woman3", "l9woman2"},
    {248, 248, "nophoto", nullptr},     {249, 265, "l10man1", "l10man2"},
}};

}  // namespace

const TrackRule& trackOfLine(int line) {
  for (const TrackRule& t : trackRules()) {
    if (line >= t.firstLine && line <= t.lastLine) return t;
  }
  throw BuildError("line " + std::to_string(line) + " lies on no track (lines are 1 to " +
                   std::to_string(kLineCount) + ")");
}

std::string segmentLabel(int line) {
  // The logic's cue for line 112 names "ss112"; keep that name.
  return (line == 112 ? "ss" : "s") + std::to_string(line);
}

std::string expectedPose(int line) {
  for (const PoseRun& run : kPoseRuns) {
    if (line < run.firstLine || line > run.lastLine) continue;
    bool second = (line - run.firstLine) % 2 == 1;
    return second && run.second ? run.second : run.first;
  }
  throw BuildError("line " + std::to_string(line) + " has no pose in the line table");
}

void checkLineTable(const std::vector<Lesson>& lessons) {
  int count = 0;
  for (const Lesson& lesson : lessons) {
    char file[32];
    std::snprintf(file, sizeof file, "lesson%02d.txt", lesson.number);
    for (const LessonLine& line : lesson.lines) {
      ++count;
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
