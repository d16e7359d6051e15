/*
 * Finds where a track's segment ends by binary search in its rising end cues.
 */
#include "course/track_table.h"

#include <algorithm>

#include "course/track_paths.h"

namespace course {

TrackTable::TrackTable(const content::CourseContent& content)
    : endCues_(content::readTrackEndCuesTable(content, kTrackPaths)) {}

const std::vector<int>& TrackTable::endCues(const std::string& track) const {
  static const std::vector<int> none;
  auto it = endCues_.find(track);
  return it == endCues_.end() ? none : it->second;
}

int TrackTable::endAfter(const std::string& track, int frame) const {
  const auto& cues = endCues(track);
  // Strictly after: with cues 40 and 90, frame 40 gives 90 and frame 90 gives 0.
  auto it = std::upper_bound(cues.begin(), cues.end(), frame);
  return it == cues.end() ? 0 : *it;
}

}  // namespace course
