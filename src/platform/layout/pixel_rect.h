#pragma once

#include <algorithm>

namespace platform::layout {

// A rectangle of whole output pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The part of `a` within `b`; false when they share no pixel (then `out` holds no area).
inline bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
  if (a.empty() || b.empty()) {
    out.w = out.h = 0;
    return false;
  }
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  out = PixelRect{left, top, right - left, bottom - top};
  return !out.empty();
}

inline bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels of a placement, as a renderer given it in floats truncates it.
inline int whole(double v) {
  return static_cast<int>(static_cast<float>(v));
}

}  // namespace platform::layout
