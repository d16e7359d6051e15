#pragma once

#include <vector>

namespace speaking {

// Mono float samples at `fromRate` made into samples at `toRate` with a real resampler (the
// tracks' 48,000 a second into the 44,100 a try is played at).
std::vector<float> resampled(const std::vector<float>& samples, int fromRate, int toRate);

}  // namespace speaking
