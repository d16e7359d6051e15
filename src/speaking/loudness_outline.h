#pragma once

#include <vector>

namespace speaking {

// A recording drawn as a waveform: the loudest sample (its size, 0..1) of each of `columns`
// equal stretches of `span` samples from the start. Stretches past the recording's end are 0,
// so recordings of different lengths drawn over one span share one time axis.
std::vector<float> loudnessOutline(const std::vector<float>& samples, long span, int columns);

}  // namespace speaking
