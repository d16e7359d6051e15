/*
 * Collects end cues for the tracks the caller names, checking each list against its clip before
 * storing it. Table entries for other tracks are not looked at.
 */
#include "content/track_end_cues_table.h"

namespace content {

TrackEndCuesTable readTrackEndCuesTable(const CourseContent& content,
                                        std::span<const char* const> tracks) {
  JsonReader table = content.table("tracks").reader();
  TrackEndCuesTable endCues;
  for (const char* name : tracks) {
    JsonReader track = table.object(name);
    std::vector<int> cues = track.integers("endCues");
    const timeline::ClipDef* def = content.clip(name);
    // Starting from 1 makes 2 the lowest first cue; a repeated frame fails too.
    int previous = 1;
    for (int frame : cues) {
      if (frame <= previous) {
        track.fail("endCues",
                   "frames must rise from frame 2 on (found " + std::to_string(frame) + ")");
      }
      // Without a clip of that name there is no upper limit.
      if (def && frame > def->frameCount) {
        track.fail("endCues",
                   "frame " + std::to_string(frame) + " lies past the track's last frame");
      }
      previous = frame;
    }
    endCues[name] = std::move(cues);
  }
  return endCues;
}

}  // namespace content
