/*
 * Works out a tinted colour one channel at a time, rounding to the nearest whole value.
 */
#include "timeline/tint.h"

#include <cmath>

namespace timeline {

std::uint8_t Tint::channel(std::uint8_t value, double multiplier, double offset) {
  double v = value * multiplier + offset;
  if (!(v > 0)) return 0;  // also catches NaN
  // Checked before rounding, so an infinite or huge v never reaches lround.
  if (v >= 255) return 255;
  return static_cast<std::uint8_t>(std::lround(v));
}

Tint::Rgba Tint::apply(Rgba c) const {
  return {channel(c.r, redMultiplier, redOffset), channel(c.g, greenMultiplier, greenOffset),
          channel(c.b, blueMultiplier, blueOffset), channel(c.a, alphaMultiplier, alphaOffset)};
}

}  // namespace timeline
