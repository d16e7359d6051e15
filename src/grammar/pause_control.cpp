// The pause control on every slide: it holds the narration where it stands, and with it the
// slides, which move only at the narration's step cues; pressed again it plays the narration on
// from that frame, so its sound and its step cues carry on in step. Its look follows the
// narration, whatever moved it.
#include "grammar/grammar.h"
#include "grammar/grammar_clips.h"

namespace grammar {

namespace {

Clip& narrationOf(timeline::Stage& stage, int topic) {
  return stage.at(narrationPath(spokenNarrationOf(topic).clip));
}

// Silent part-way through, it plays on from its frame. Silent at rest (a stage opened over the
// topic) or at its end, it speaks the passage of the slide on show again, as entering that slide
// would.
void onPause(course::Course& c, const PointerEvent&, int topic) {
  Clip& narration = narrationOf(c.stage, topic);
  if (narration.playing()) {
    narration.stop();
    return;
  }
  if (narration.currentFrame() > 1 &&
      narration.currentFrame() < spokenNarrationOf(topic).endFrame) {
    narration.play();
    return;
  }
  const int slide = c.stage.at(slidesPath(topic)).currentFrame();
  if (slide == 2) narration.gotoAndPlay(2);
  if (slide > 2) narration.gotoAndPlay(passageLabel(slide));
}

void followTheNarration(timeline::Stage& stage) {
  for (int topic = 1; topic <= kTopicCount; ++topic) {
    Clip* control = stage.find(slidePart(topic, kPauseControl));
    if (!control) continue;
    const Clip* narration = stage.find(narrationPath(spokenNarrationOf(topic).clip));
    const char* look = narration && narration->playing() ? kPauseLabels[0] : kPauseLabels[1];
    if (control->currentLabel() != look) control->gotoAndStop(look);
  }
}

}  // namespace

void wirePauseControl(course::Course& course, int topic) {
  if (Clip* control = course.stage.find(slidePart(topic, kPauseControl)))
    control->on(PointerEventType::Click, PointerHandler(&onPause, course, topic));
}

void installPauseControl(course::Course& course) {
  timeline::Stage& stage = course.stage;
  stage.onSettled([&stage] { followTheNarration(stage); });
}

}  // namespace grammar
