#pragma once

#include <cstddef>
#include <vector>

namespace builder {

constexpr int kOutputRate = 48000;
constexpr double kTargetRmsDb = -21.0;   // every line is brought to this level
constexpr double kPeakCeilingDb = -1.5;  // and never above this peak: headroom for the codec

struct Levels {
  double peak = 0;  // largest absolute sample, 1 = full scale
  double rms = 0;
};

Levels measureLevels(const float* samples, size_t count);

double toDb(double amplitude);

// A line ready to lay on its track: 48 kHz, silence trimmed at both ends, loudness evened out.
struct ProcessedLine {
  std::vector<float> samples;
  double seconds = 0;
  Levels levels;             // after normalising
  bool peakLimited = false;  // the peak ceiling, not the loudness target, set the gain
};

// Cuts the leading and trailing silence flite leaves (anything 40 dB below the loudest 10 ms)
// and scales the line to the target loudness under the peak ceiling.
ProcessedLine trimAndNormalise(std::vector<float> samples);

}  // namespace builder
