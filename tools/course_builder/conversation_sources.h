#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "delivery_pace.h"
#include "track_layout.h"

namespace builder {

// The pause clip: ticks counted from its labels.
struct PauseClip {
  int frames = 0;
  std::vector<std::pair<std::string, int>> labels;  // in frame order
};

// The content choices that shape the tracks, from tracks.json:
// {"targetGapFrames": 12, "minGapFrames": 6,
//  "tracks": {"mysound2": {"spareAfterLine": 144, "spareSilenceFrames": 48}, ...}}
struct TrackChoices {
  std::map<std::string, TrackShape> shapes;  // by track name, one per track
  PaceLimits pace;
};

TrackChoices readTrackChoices(const std::filesystem::path& file);

// From pacing.json: {"delaytime": {"frames": 385, "labels": {"t1": 2, ...}}}
PauseClip readPauseClip(const std::filesystem::path& file);

}  // namespace builder
