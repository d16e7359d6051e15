// Repeat speaks the line on screen again from its segment label; slow repeat speaks it again at
// three quarters of its speed through the slowed voice, from the line's own stretch of its
// track, so that no clip's frame moves while it speaks. The script stays on the line.
#include "app/line_repeats.h"
#include "course/course_contract.h"

#include <string_view>

#include "course/line_table.h"
#include "course/shared_steps.h"

namespace app {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

constexpr double kSlowSpeed = 0.75;

const course::Line* lineOnScreen(course::Course& c) {
  return course::lineOnFrame(c.stage.at(course::kScript).currentFrame());
}

void onRepeat(course::Course& c, const PointerEvent&, int) {
  if (const course::Line* line = lineOnScreen(c)) {
    course::speakTheLineAgain(c, line->track, line->segmentLabel);
  } else {
    course::silenceTheExtraVoices(c);
    course::resetThePauseClip(c.stage);
  }
}

void onSlowRepeat(course::Course& c, const PointerEvent&, int) {
  course::silenceTheExtraVoices(c);
  course::stopTheThreeTracks(c.stage);
  course::resetThePauseClip(c.stage);
  const course::Line* line = lineOnScreen(c);
  if (!line) return;
  timeline::Clip& track = c.stage.at(line->track);
  auto start = track.def().frameOfLabel(line->segmentLabel);
  int end = start ? c.tracks().endAfter(line->track, *start) : 0;
  if (start && end > *start) c.platform.slowedSpeech().speak(track, *start, end, kSlowSpeed);
}

void silenceTheSlowedLine(course::Course& c, int) {
  c.platform.slowedSpeech().silence();
}

// The slowed line was heard to its end: under automatic pacing the pause follows as after any
// line.
void onSlowedLineHeard(course::Course& c, int) {
  course::startThePauseIfPaced(c.stage);
}

}  // namespace

void installLineRepeats(course::Course& course) {
  course.extraVoices.add(course::ExtraVoices::Silencer(&silenceTheSlowedLine, course));
  course.platform.slowedSpeech().addCompleteHandler(course::runOnTheStage(
      course.stage, platform::SlowedSpeech::CompleteHandler(&onSlowedLineHeard, course),
      "the completion of the slowed line"));
}

void wireLineRepeatControls(course::Course& course) {
  course.stage.at("repeatb").on(PointerEventType::Click, PointerHandler(&onRepeat, course));
  course.stage.at("slowb").on(PointerEventType::Click, PointerHandler(&onSlowRepeat, course));
}

}  // namespace app
