#pragma once

#include <array>
#include <string_view>

#include "course/course.h"
#include "course/course_contract.h"
#include "course/track_paths.h"
#include "timeline/stage.h"

namespace course {

// Steps that many handlers share. Each reaches its clips by path, so a clip that is not there
// ends the cue or handler that took the step.

// Stop mysound, mysound2 and mysound3, in that order, each where it stands.
inline void stopTheThreeTracks(timeline::Stage& stage) {
  for (const char* track : kTrackPaths)
    stage.at(track).stop();
}

// Silence every voice beside the tracks (a word of the vocabulary panel, the slowed line): what
// stops, moves or restarts the tracks, and what opens or closes a panel over them, takes this
// step first. About, the pacing controls, lessonmovie, the links and exit do not.
inline void silenceTheExtraVoices(Course& course) {
  course.extraVoices.silenceEvery();
}

// Send the pause clip to frame 1 and stop it: a pause that was counting will not play the
// script on.
inline void resetThePauseClip(timeline::Stage& stage) {
  stage.at(kPauseClip).gotoAndStop(1);
}

// After a line has been heard: under automatic pacing the pause clip counts the pause that the
// pacing selector's own label names; any other label, or none, is manual pacing.
inline void startThePauseIfPaced(timeline::Stage& stage) {
  std::string_view pace = stage.at(course::kPacing).currentLabel();
  for (const char* label : kPaceLabels) {
    if (pace == label) {
      stage.at(kPauseClip).gotoAndPlay(label);
      return;
    }
  }
}

}  // namespace course
