// The sound tracks: frame 1 stops each track; every end-cue frame ends a segment and, under
// automatic pacing, starts the pause before the next line.
#include "conversation/conversation.h"
#include "course/shared_steps.h"
#include "course/track_table.h"

namespace conversation {

namespace {

void endOfSegment(timeline::Stage& stage, timeline::Clip& track) {
  track.stop();
  course::startThePauseIfPaced(stage);
}

}  // namespace

void installTracks(course::Course& course) {
  timeline::Stage& stage = course.stage;
  const course::TrackTable& table = course.tracks();
  for (const char* name : course::kTrackPaths) {
    stage.cues().add(name, 1, [](timeline::Clip& self) { self.stop(); });
    for (int frame : table.endCues(name)) {
      stage.cues().add(name, frame, [&stage](timeline::Clip& self) { endOfSegment(stage, self); });
    }
  }
}

}  // namespace conversation
