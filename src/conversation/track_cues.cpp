// The sound tracks: frame 1 stops each track; every end-cue frame ends a segment and, under
// automatic pacing, starts the pause before the next line.
#include "conversation/conversation.h"
#include "course/shared_steps.h"
#include "course/track_table.h"

namespace conversation {

void installTracks(course::Course& course) {
  timeline::Stage& stage = course.stage;
  const course::TrackTable& table = course.tracks();
  for (const char* name : course::kTrackPaths) {
    stage.cues().addStop(name, 1);
    // The end of a segment: the track stops first, then the pause may start.
    for (int frame : table.endCues(name)) {
      stage.cues().addStop(name, frame,
                           [&stage](timeline::Clip&) { course::startThePauseIfPaced(stage); });
    }
  }
}

}  // namespace conversation
