// The cue of every line frame of txtcon: title, the line's own track, the speaker.
#include <string_view>

#include "conversation/conversation.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/shared_steps.h"

namespace conversation {

namespace {

void startLine(course::Course& course, Transcript& transcript, const course::Line& line) {
  timeline::Stage& stage = course.stage;
  course::silenceTheExtraVoices(course);
  if (line.titleLine) stage.at(course::kTitle).gotoAndStop(line.lesson);
  stage.at(course::kScript).stop();
  // The other two tracks fall silent where they stand, so that a step across a change of track
  // never lets the old line speak over the new one, nor its end cue start a second pause.
  for (const char* track : course::kTrackPaths) {
    // While the root is being made, the first line's cue runs before the later tracks exist:
    // no line starts until they do.
    if (!stage.find(track)) return;
    if (std::string_view(track) != line.track) stage.at(track).stop();
  }
  stage.at(line.track).gotoAndPlay(line.segmentLabel);
  stage.at(course::kPoses).gotoAndStop(line.pose);
  // The learner has started listening: the offer to continue the last run is gone.
  if (timeline::Clip* offer = stage.find(kCarryOnOffer)) offer->setVisible(false);
  course.progress().remember({line.number, stage.at(course::kPacing).currentFrame()});
  showPlace(course, transcript, &line);
}

}  // namespace

void installScript(course::Course& course, Transcript& transcript) {
  for (const course::Line& line : course::lineTable()) {
    course.stage.cues().add(
        course::kScript, line.number,
        [&course, &transcript, &line](timeline::Clip&) { startLine(course, transcript, line); });
  }
}

}  // namespace conversation
