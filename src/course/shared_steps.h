#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "course/course.h"
#include "course/course_contract.h"
#include "course/track_paths.h"
#include "timeline/clip.h"
#include "timeline/events.h"
#include "timeline/stage.h"

namespace course {

// Steps that many handlers share. Each reaches its clips by path, so a clip that is not there
// ends the cue or handler that took the step.

// A handler that the platform calls between ticks (a microphone delivery, a sample-data request,
// a completion), run as the stage runs its own cues and handlers: a failure skips the rest of it
// and is counted and kept, said to be in `where`.
template <class... Args>
timeline::KeyedCallback<Args...> runOnTheStage(timeline::Stage& stage,
                                               const timeline::KeyedCallback<Args...>& handler,
                                               std::string where) {
  return handler.runInside([&stage, where = std::move(where)](const std::function<void()>& run) {
    stage.guarded(run, where);
  });
}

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

// As a line cue would, less the title and speaker that already show: the other voices and
// tracks fall silent and the line's own track starts its segment again. A running pause is
// cancelled; the segment's end cue then starts the next one under automatic pacing.
inline void speakTheLineAgain(Course& course, std::string_view track, const std::string& label) {
  silenceTheExtraVoices(course);
  for (const char* other : kTrackPaths) {
    if (std::string_view(other) != track) course.stage.at(other).stop();
  }
  course.stage.at(track).gotoAndPlay(label);
  resetThePauseClip(course.stage);
}

// A control that animates under the pointer: the pointer's coming and its going each play the
// control itself on from where it stands; its frames hold the looks. A handler for any context.
template <class Context>
void playTheControlOn(Context&, const timeline::PointerEvent& e, int) {
  e.currentTarget->play();
}

// Wires that handler to roll over and to `leaving` (roll out or mouse out, as the control has it).
template <class Context>
void playOnUnderThePointer(timeline::Clip& control, Context& context,
                           timeline::PointerEventType leaving) {
  control.on(timeline::PointerEventType::RollOver,
             timeline::PointerHandler(&playTheControlOn<Context>, context));
  control.on(leaving, timeline::PointerHandler(&playTheControlOn<Context>, context));
}

}  // namespace course
