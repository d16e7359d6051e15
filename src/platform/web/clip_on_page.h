#pragma once

#include "timeline/geometry.h"

// Where a part of the stage stands on the page, in CSS pixels: the canvas fills the page from
// its top-left corner, and the design is stretched to it by the same factors as the drawing.
namespace platform::web {

struct PageRect {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PageRect&) const = default;
};

// The design's size, which the stage's coordinates are in.
void exposeDesignSize(int width, int height);

// A rectangle of design coordinates on the page.
PageRect onPage(const timeline::Rect& design);

}  // namespace platform::web
