// The cue of every line frame of txtcon: title, the line's own track, the speaker.
#include <string_view>

#include "conversation/conversation.h"
#include "course/line_table.h"
#include "course/shared_steps.h"

namespace conversation {

namespace {

void startLine(course::Course& course, Transcript& transcript, const course::Line& line) {
  timeline::Stage& stage = course.stage;
  course::silenceTheExtraVoices(course);
  if (line.titleLine) stage.at("lessontitel").gotoAndStop(line.lesson);
  stage.at("txtcon").stop();
  // The other two tracks fall silent where they stand, so that a step across a change of track
  // never lets the old line speak over the new one, nor its end cue start a second pause.
  for (const char* track : course::kTrackPaths) {
    if (std::string_view(track) != line.track) stage.at(track).stop();
  }
  stage.at(line.track).gotoAndPlay(line.segmentLabel);
  stage.at("persons").gotoAndStop(line.pose);
  // The learner has started listening: the offer to continue the last run is gone.
  if (timeline::Clip* offer = stage.find("continueb")) offer->setVisible(false);
  course.progress().remember({line.number, stage.at("timerr").currentFrame()});
  showPlace(course, transcript, &line);
}

}  // namespace

void installScript(course::Course& course, Transcript& transcript) {
  for (const course::Line& line : course::lineTable()) {
    course.stage.cues().add("txtcon", line.number, [&course, &transcript, &line](timeline::Clip&) {
      startLine(course, transcript, line);
    });
  }
}

}  // namespace conversation
