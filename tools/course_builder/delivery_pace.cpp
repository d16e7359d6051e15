/*
 * Turns the natural length of each line into duration stretches for one track. Spread lines share
 * one stretch, worked out from the frames between the last fixed cue at the front and the first at
 * the back. Lines between fixed cues start from that stretch and are hurried only as far as their
 * own slot demands.
 */
#include "delivery_pace.h"

#include <algorithm>
#include <cmath>

namespace builder {

namespace {

constexpr int kFixed = 5;

// The small term keeps a quotient such as 18.9999999999 on step 19.
double floorToStep(double value, double step) {
  return std::floor(value / step + 1e-9) * step;
}

}  // namespace

TrackPace choosePace(const TrackRule& rule, const std::vector<double>& naturalSeconds,
                     const TrackShape& shape, const PaceLimits& limits) {
  const int n = rule.lineCount();
  if (static_cast<int>(naturalSeconds.size()) != n) {
    throw BuildError(rule.name + ": speech for " + std::to_string(naturalSeconds.size()) +
                     " lines, the track has " + std::to_string(n));
  }
  auto frames = [&](int i, double stretch) {
    return naturalSeconds[i] * stretch * kFramesPerSecond;
  };

  std::vector<int> spread = spreadLines(rule, shape);
  const int k = static_cast<int>(spread.size());
  double natural = 0;
  for (int i : spread)
    natural += frames(i, 1.0);
  double room = rule.lastCues[0] - rule.firstCues[kFixed - 1] - k * (1 + limits.targetGapFrames) -
                (rule.hasSpare() ? shape.spareSilenceFrames : 0);
  // Whole frames round each line up by half a frame on average.
  double wanted = (room - 0.5 * k) / natural;
  TrackPace pace;
  // Rounded down, so with steps of 0.05 a wanted 1.07 becomes 1.05 and the difference lengthens
  // the gaps.
  pace.trackStretch = std::clamp(floorToStep(wanted, limits.step), limits.fastest, limits.slowest);

  pace.lineStretch.assign(n, pace.trackStretch);
  for (int i = 0; i < n; ++i) {
    int c = cueIndexOfLine(rule, shape, i);
    // Cues kFixed to endCueCount - kFixed end spread lines, which keep the track's stretch.
    if (c >= kFixed && c <= rule.endCueCount - kFixed) continue;
    int before = c == 0 ? 1
                        : (c < kFixed ? rule.firstCues[c - 1]
                                      : rule.lastCues[c - (rule.endCueCount - kFixed) - 1]);
    // With cues at 100 and 160 and a minimum gap of 6, the fit is 52 frames.
    int end = c < kFixed ? rule.firstCues[c] : rule.lastCues[c - (rule.endCueCount - kFixed)];
    // Frames for speech: after the label (a frame past the cue before) and before the gap.
    double fit = end - before - 1 - shape.minGapFrames - 1;  // one frame for rounding up
    if (frames(i, limits.fastest) > fit) {
      throw LineTooLong(rule.name, rule.firstLine + i,
                        (frames(i, limits.fastest) - fit) / kFramesPerSecond);
    }
    double fitting = floorToStep(fit / frames(i, 1.0), limits.step);
    // Rounding down can land below the fastest rate, which the check above has shown to fit, so
    // the result is raised back to it.
    pace.lineStretch[i] = std::max(limits.fastest, std::min(pace.trackStretch, fitting));
  }
  return pace;
}

}  // namespace builder
