#pragma once

#include <vector>

#include "track_layout.h"
#include "track_rules.h"

namespace builder {

// Synthetic voices blur when slowed much: past this a line is filled out by its gap instead.
constexpr double kSlowestNaturalStretch = 1.1;

// How far the delivery may be slowed or hurried and still sound natural.
struct PaceLimits {
  double fastest = 0.9;  // duration stretch
  double slowest = kSlowestNaturalStretch;
  double step = 0.05;        // stretches are whole steps, so small edits keep cached speech
  int targetGapFrames = 12;  // the pause wanted after each line
};

struct TrackPace {
  double trackStretch = 1.0;        // the delivery of the spread lines
  std::vector<double> lineStretch;  // per line; lines between fixed cues may be hurried
};

// Chooses the delivery for a track from each line's speech at the natural rate (stretch 1), in
// seconds: slow enough that the spread lines fill their frames with about the target gap, and
// for a line between fixed cues fast enough that it fits. A line that cannot fit even at the
// fastest rate throws LineTooLong.
TrackPace choosePace(const TrackRule& rule, const std::vector<double>& naturalSeconds,
                     const TrackShape& shape, const PaceLimits& limits);

}  // namespace builder
