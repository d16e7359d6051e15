#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "timeline/stage.h"

// What the browser build shows the page about the running app, for the page's own tests: the
// state of a clip and its text as the scenario runner's `show` and `text` print them, and
// whether the sound output is being fed, the slowed voice speaks and the microphone captures.
// The page reads them through the exported functions course_show, course_text, course_audio,
// course_slowed, course_microphone and course_arrangement.
namespace platform::web {

// The stage that course_show reads from now on.
void exposeStage(const timeline::Stage& stage);
const timeline::Stage* exposedStage();

// How course_show and course_text put a clip of the stage into words. The app hands in the
// scenario runner's own, so that the page reads what a scenario would and the platform needs no
// runner.
using ClipLine = std::string (*)(const timeline::Stage& stage, const std::string& path);
void exposeClipLines(ClipLine show, ClipLine text);

// The name of the arrangement on the stage, which course_arrangement reads.
void exposeArrangement(const std::string& name);

// The slowed voice that course_slowed reads from now on.
void exposeSlowedSpeech(const SlowedSpeech& slowed);

// Called by the audio callback with each block it mixed (interleaved samples).
void noteAudioBlock(const float* samples, std::size_t count);

// Called with each block the microphone captured, before the gain.
void noteMicrophoneBlock(const float* samples, std::size_t count);

// While the loop rests (its timer set far off), the learner's input runs the next pass at once:
// the page calls it back as soon as an event arrives.
void wakeOnInput();
void setResting(bool resting);

// Replaces the page with its end page; the run cannot go on after it.
void showEndPage(int exitCode);

}  // namespace platform::web
