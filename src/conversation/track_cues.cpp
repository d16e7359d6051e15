// The sound tracks: frame 1 stops each track; every end-cue frame ends a segment and, under
// automatic pacing, starts the pause before the next line.
#include <string_view>

#include "conversation/conversation.h"
#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/shared_steps.h"
#include "course/track_table.h"
#include "review/kept_in_course.h"

namespace conversation {

namespace {

// The line on the script was spoken to its end on its own track: it is heard, and kept so.
void keepTheLineHeard(course::Course& course, const char* track) {
  const course::Line* line = course::lineOnFrame(course.stage.at(course::kScript).currentFrame());
  if (line && std::string_view(line->track) == track)
    review::keptReview(course).lineHeard(line->number);
}

}  // namespace

void installTracks(course::Course& course) {
  timeline::Stage& stage = course.stage;
  const course::TrackTable& table = course.tracks();
  for (const char* name : course::kTrackPaths) {
    stage.cues().addStop(name, 1);
    // The end of a segment: the track stops first, then the pause may start.
    for (int frame : table.endCues(name)) {
      stage.cues().addStop(name, frame, [&course, name](timeline::Clip&) {
        course::startThePauseIfPaced(course.stage);
        keepTheLineHeard(course, name);
      });
    }
  }
}

}  // namespace conversation
