#pragma once

#include <array>
#include <string_view>

#include "timeline/stage.h"

namespace course {

// Steps that many handlers share. Each reaches its clips by path, so a clip that is not there
// ends the cue or handler that took the step.

inline constexpr std::array<const char*, 3> kTrackPaths = {"mysound", "mysound2", "mysound3"};
inline constexpr const char* kPauseClip = "timerr/delaytime";

// Stop mysound, mysound2 and mysound3, in that order, each where it stands.
inline void stopTheThreeTracks(timeline::Stage& stage) {
  for (const char* track : kTrackPaths)
    stage.at(track).stop();
}

// Send the pause clip to frame 1 and stop it: a pause that was counting will not play the
// script on.
inline void resetThePauseClip(timeline::Stage& stage) {
  stage.at(kPauseClip).gotoAndStop(1);
}

// After a line has been heard: under automatic pacing the pause clip counts the pause that the
// pacing selector's own label names; any other label, or none, is manual pacing.
inline void startThePauseIfPaced(timeline::Stage& stage) {
  std::string_view pace = stage.at("timerr").currentLabel();
  for (const char* label : {"t1", "t2", "t3", "t4"}) {
    if (pace == label) {
      stage.at(kPauseClip).gotoAndPlay(label);
      return;
    }
  }
}

}  // namespace course
