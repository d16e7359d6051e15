#pragma once

#include <algorithm>

namespace timeline {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Point centre() const { return {x + w / 2, y + h / 2}; }

  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double left = std::min(x, o.x), top = std::min(y, o.y);
    double right = std::max(x + w, o.x + o.w), bottom = std::max(y + h, o.y + o.h);
    return {left, top, right - left, bottom - top};
  }
};

// Placement transform: translation and separate horizontal and vertical scale. The course needs
// no rotation, so a child's box maps to its parent's space as an axis-aligned box.
struct Transform {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;

  Point apply(Point p) const { return {x + p.x * scaleX, y + p.y * scaleY}; }
  Rect apply(const Rect& r) const {
    return {x + r.x * scaleX, y + r.y * scaleY, r.w * scaleX, r.h * scaleY};
  }
  Point invert(Point p) const { return {(p.x - x) / scaleX, (p.y - y) / scaleY}; }
  // this ∘ inner: first inner, then this.
  Transform then(const Transform& inner) const {
    return {x + inner.x * scaleX, y + inner.y * scaleY, scaleX * inner.scaleX,
            scaleY * inner.scaleY};
  }
};

}  // namespace timeline
