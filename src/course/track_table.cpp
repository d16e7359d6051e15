/*
 * Loads each track's end cues and answers where a segment ends. The constructor checks the order
 * of the cues as it stores them, because endAfter() finds its answer by binary search, which needs
 * sorted frames.
 */
#include "course/track_table.h"

#include <algorithm>

#include "course/track_paths.h"

namespace course {

TrackTable::TrackTable(const content::CourseContent& content) {
  content::JsonReader tracks = content.table("tracks").reader();
  for (const char* name : kTrackPaths) {
    content::JsonReader track = tracks.object(name);
    std::vector<int> cues = track.integers("endCues");
    const timeline::ClipDef* def = content.clip(name);
    int previous = 1;
    for (int frame : cues) {
      if (frame <= previous) {
        track.fail("endCues",
                   "frames must rise from frame 2 on (found " + std::to_string(frame) + ")");
      }
      // The upper limit is checked only when the content has a clip of that name.
      if (def && frame > def->frameCount) {
        track.fail("endCues",
                   "frame " + std::to_string(frame) + " lies past the track's last frame");
      }
      previous = frame;
    }
    endCues_[name] = std::move(cues);
  }
}

const std::vector<int>& TrackTable::endCues(const std::string& track) const {
  static const std::vector<int> none;
  auto it = endCues_.find(track);
  return it == endCues_.end() ? none : it->second;
}

int TrackTable::endAfter(const std::string& track, int frame) const {
  const auto& cues = endCues(track);
  // The search is strict: with cues 10 and 20, frame 10 gives 20, and frame 20 gives 0.
  auto it = std::upper_bound(cues.begin(), cues.end(), frame);
  return it == cues.end() ? 0 : *it;
}

}  // namespace course
