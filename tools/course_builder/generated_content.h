#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "conversation_sources.h"
#include "lesson_source.h"
#include "track_layout.h"
#include "track_rules.h"

namespace builder {

// Everything the tables and clips say about one built track.
struct BuiltTrack {
  const TrackRule* rule = nullptr;
  TrackLayout layout;
  std::vector<int> speechFrames;  // per line of the track
  double stretch = 1.0;           // delivery of its spread lines
};

// The clip file with the tracks, the line text clip, the lesson titles and the pause clip.
// `bannerImage`: the title banner art, or none yet (a plain banner is drawn instead).
nlohmann::json conversationClips(const std::vector<Lesson>& lessons,
                                 const std::vector<BuiltTrack>& tracks, const PauseClip& pause,
                                 const std::optional<std::string>& bannerImage);

// generated/tracks.json: under each track's name its frames, end cues, segments, spare and
// per-line speech; under "pause" the pause clip's labels.
nlohmann::json tracksTable(const std::vector<BuiltTrack>& tracks, const PauseClip& pause);

// generated/lessons.json: per lesson its title, scene, lines and their text, pose and speaker's
// name.
nlohmann::json lessonsTable(const std::vector<Lesson>& lessons);

// The sound file of a track, relative to the content folder.
std::string trackSoundFile(const TrackRule& rule);

}  // namespace builder
