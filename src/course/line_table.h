#pragma once

#include <array>
#include <string>
#include <vector>

#include "course/track_paths.h"

namespace course {

constexpr int kLineCount = 265;
constexpr int kLessonCount = 10;

// One line of the conversation script.
struct Line {
  int number = 0;  // frame of txtcon
  int lesson = 0;
  const char* track = "";    // one of kTrackPaths
  std::string segmentLabel;  // where the line's speech starts on its track
  std::string pose;          // label of persons showing the speaker
  bool titleLine = false;    // its cue sets lessontitel to the lesson's title frame
};

struct Lesson {
  int number;
  int firstLine;
  int lastLine;
};

// The ten lessons, in order.
const std::array<Lesson, kLessonCount>& lessons();

// All 265 lines, index n - 1 for line n, made once from the lessons, the track ranges and the
// runs of speakers.
const std::vector<Line>& lineTable();

// Line n for frame n of txtcon; nullptr on its frames without a line (the rest frame, the frames
// after the last line).
inline const Line* lineOnFrame(int frame) {
  const auto& lines = lineTable();
  return frame >= 1 && frame <= static_cast<int>(lines.size()) ? &lines[frame - 1] : nullptr;
}

// The lesson that holds line n (1 to 265).
inline int lessonOfLine(int line) {
  for (const Lesson& l : lessons())
    if (line >= l.firstLine && line <= l.lastLine) return l.number;
  return 0;
}

}  // namespace course
