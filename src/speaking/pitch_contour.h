#pragma once

#include <vector>

namespace speaking {

// The pitch of a voice through a recording, in hertz, one value every `kHop` samples; 0 where
// no voice sounds (silence, or a sound without a pitch the tracker is sure of).
struct PitchContour {
  static constexpr int kHop = 512;
  int rate = 0;
  std::vector<float> hertz;
};

// With aubio's pitch tracker (its fast YIN), over voices from 60 to 500 Hz.
PitchContour pitchContourOf(const std::vector<float>& samples, int rate);

// The contour drawn over `seconds` from its start in `columns` equal stretches: the middle pitch
// of the voiced hops that start in each, 0 where none does. Contours of different recordings
// drawn over one time share one axis.
std::vector<float> pitchColumns(const PitchContour& contour, double seconds, int columns);

}  // namespace speaking
