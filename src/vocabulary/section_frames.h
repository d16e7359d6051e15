#pragma once

#include <array>

#include "course/course_contract.h"

namespace vocabulary {

// The frames of one section of `voc`: it rests closed on its labelled frame, plays its opening
// frames to the open frame, its closing frames to the return frame, and the return frame sends
// it back to rest. The content builder lays the panel's pictures out on these same frames.
struct SectionFrames {
  int rest;
  int open;
  int back;  // the return frame
  // Like cues differ between sections; none of the differences shows to the learner.
  bool restStops;       // sections 7 to 10 rest on a frame without a cue
  bool wireBeforeStop;  // section 1 wires its close control before it stops
  bool stopsAgain;      // sections 6 to 9 stop once more after going back to rest
};

inline constexpr std::array<SectionFrames, 10> kSections = {{
    {1, 15, 27, true, true, false},
    {28, 42, 54, true, false, false},
    {55, 70, 82, true, false, false},
    {83, 98, 110, true, false, false},
    {111, 126, 138, true, false, false},
    {139, 154, 167, true, false, true},
    {168, 182, 195, false, false, true},
    {196, 210, 223, false, false, true},
    {224, 238, 251, false, false, true},
    {252, 266, 278, false, false, false},
}};

// The frame after the last return frame: its cue only stops, and nothing leads to it.
inline constexpr int kPanelFrames = 279;

inline constexpr const char* kPanel = course::kVocabularyPanel;

}  // namespace vocabulary
