#pragma once

#include <cstdint>
#include <vector>

namespace speaking {

// Mono float samples at `rate` (the microphone's 44,100, the tracks' 48,000) as the recogniser
// takes them: 16-bit at its own rate, resampled with a real resampler. Samples beyond -1..1
// are clipped.
std::vector<int16_t> toRecogniserAudio(const std::vector<float>& samples, int rate);

}  // namespace speaking
