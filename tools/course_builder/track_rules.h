#pragma once

#include <array>
#include <string>
#include "course/course_contract.h"

namespace builder {

// What the conversation logic fixes about each recording: which lines it carries, how many end
// cues it has, and the frames of its first and last five end cues.
struct TrackRule {
  std::string name;
  int firstLine = 0;
  int lastLine = 0;
  int endCueCount = 0;  // one more than the lines when the track carries a spare end cue
  std::array<int, 5> firstCues{};
  std::array<int, 5> lastCues{};

  int lineCount() const { return lastLine - firstLine + 1; }
  bool hasSpare() const { return endCueCount == lineCount() + 1; }
};

inline const std::array<TrackRule, 3>& trackRules() {
  static const std::array<TrackRule, 3> rules{{
      {"mysound", 1, 122, 122, {93, 218, 464, 588, 813}, {18533, 18652, 18834, 18986, 19197}},
      {"mysound2", 123, 207, 86, {202, 345, 538, 818, 971}, {18757, 18836, 18996, 19085, 19221}},
      {"mysound3", 208, 265, 59, {307, 489, 777, 969, 1175}, {11933, 12159, 12246, 12341, 12400}},
  }};
  return rules;
}

constexpr int kFramesPerSecond = course::kFramesPerSecond;
constexpr int kLessonCount = course::kLessonCount;
constexpr int kLineCount = course::kLineCount;

}  // namespace builder
