/*
 * Works out the four rectangles that frame a given one from outside, in the order top, bottom,
 * left, right.
 */
#include "platform/layout/focus_ring.h"

namespace platform::layout {

std::array<timeline::Rect, 4> bandSides(const timeline::Rect& inner, double widthX, double widthY) {
  const double left = inner.x - widthX, top = inner.y - widthY;
  const double outerW = inner.w + 2 * widthX;
  // Top and bottom take the corners, so the sides never overlap.
  return {{
      {left, top, outerW, widthY},
      {left, inner.y + inner.h, outerW, widthY},
      {left, inner.y, widthX, inner.h},
      {inner.x + inner.w, inner.y, widthX, inner.h},
  }};
}

}  // namespace platform::layout
