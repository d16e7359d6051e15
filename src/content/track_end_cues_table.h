#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "content/course_content.h"

namespace content {

// The end cues of the named tracks, from the content's "tracks" table: under each track's name a
// strictly rising list of frames after frame 1 (which carries the track's stop cue), none past
// the last frame of the track's clip.
using TrackEndCuesTable = std::map<std::string, std::vector<int>, std::less<>>;

// Every track of `tracks` needs its entry. Throws ContentError naming the table's file, the
// object path and the field.
TrackEndCuesTable readTrackEndCuesTable(const CourseContent& content,
                                        std::span<const char* const> tracks);

}  // namespace content
