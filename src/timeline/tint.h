#pragma once

#include <array>
#include <cstdint>

namespace timeline {

// A colour transform: each of red, green, blue and alpha becomes v * multiplier + offset, held to
// 0..255. Setting a tint replaces the previous one; tints never combine.
struct Tint {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool operator==(const Tint&) const = default;

  static std::uint8_t channel(std::uint8_t value, double multiplier, double offset);

  struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
  };
  Rgba apply(Rgba c) const;
};

}  // namespace timeline
