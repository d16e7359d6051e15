/*
 * Keeps one peak per column in a single pass over the samples, with no state between calls.
 */
#include "speaking/loudness_outline.h"

#include <algorithm>
#include <cmath>

namespace speaking {

std::vector<float> loudnessOutline(const std::vector<float>& samples, long span, int columns) {
  std::vector<float> outline(size_t(std::max(columns, 0)), 0.0f);
  if (columns <= 0 || span <= 0) return outline;
  const long available = long(samples.size());
  for (int c = 0; c < columns; ++c) {
    // Multiplying before dividing leaves no gaps: span 10 over 3 columns gives 0 to 3, 3 to 6 and
    // 6 to 10.
    long first = span * c / columns, end = std::min(span * (c + 1) / columns, available);
    float loudest = 0;
    for (long i = first; i < end; ++i)
      loudest = std::max(loudest, std::fabs(samples[size_t(i)]));
    outline[size_t(c)] = std::min(loudest, 1.0f);
  }
  return outline;
}

}  // namespace speaking
