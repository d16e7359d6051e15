#pragma once

#include <string>
#include <vector>

#include "content/track_end_cues_table.h"

namespace course {

// Each sound track's end cues, read from the content's "tracks" table: a strictly rising list
// of frames after frame 1 (which carries the track's stop cue), within the track.
class TrackTable {
 public:
  // Throws content::ContentError naming the table's file and the field.
  explicit TrackTable(const content::CourseContent& content);

  const std::vector<int>& endCues(const std::string& track) const;
  // The first end cue after `frame`, or 0 when none follows: where a segment starting on
  // `frame` ends. Lines and end cues are never paired by position, only through this.
  int endAfter(const std::string& track, int frame) const;

 private:
  content::TrackEndCuesTable endCues_;
};

}  // namespace course
