// Carry on where the learner left off: once the main screen is complete, the speech panel offers
// the place kept by the last run as a control. Nothing moves until the learner takes it; then
// the pace comes back and the script goes to that line as a lesson choice would.
#include <string>

#include "conversation/conversation.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/shared_steps.h"

namespace conversation {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

void onContinue(course::Course& c, const PointerEvent&, int) {
  const std::optional<course::Place>& place = c.progress().lastRun();
  if (!place) return;
  timeline::Stage& stage = c.stage;
  stage.at(kCarryOnOffer).setVisible(false);
  timeline::Clip& pacing = stage.at(course::kPacing);
  if (place->paceFrame <= pacing.def().frameCount) pacing.gotoAndStop(place->paceFrame);
  bringTheScreenToLine(c, place->line);
}

void offerFrameOne(course::Course& c, timeline::Clip& offer) {
  offer.stop();
  const std::optional<course::Place>& place = c.progress().lastRun();
  offer.setVisible(place.has_value());
  if (!place) return;
  const course::Lesson& lesson = course::lessons()[course::lessonOfLine(place->line) - 1];
  c.stage.at(kCarryOnLabel)
      .setText("Continue lesson " + std::to_string(lesson.number) + ", line " +
               std::to_string(place->line - lesson.firstLine + 1));
  offer.on(PointerEventType::Click, PointerHandler(&onContinue, c));
}

}  // namespace

void bringTheScreenToLine(course::Course& c, int line) {
  timeline::Stage& stage = c.stage;
  course::silenceTheExtraVoices(c);
  int lesson = course::lessonOfLine(line);
  stage.at(course::kScript).gotoAndStop(line);
  stage.at(course::kTitle).gotoAndStop(lesson);
  course::resetThePauseClip(stage);
  stage.at(course::kScenes).gotoAndStop(sceneOfLesson(lesson));
  stage.at(course::kVocabularyPanel).gotoAndStop(course::sectionLabel(lesson));
}

void installCarryOn(course::Course& course) {
  course.stage.cues().add(kCarryOnOffer, 1,
                          [&course](timeline::Clip& offer) { offerFrameOne(course, offer); });
}

}  // namespace conversation
