#pragma once

#include <array>
#include <string>
#include <vector>

#include "course/shared_steps.h"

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

}  // namespace course
