/*
 * Scales rectangles from design coordinates to the canvas's CSS size, measured anew on each call.
 */
#include "platform/web/clip_on_page.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace platform::web {

namespace {
int designWidth = 1;
int designHeight = 1;
}  // namespace

void exposeDesignSize(int width, int height) {
  // At least 1, since onPage divides by both.
  designWidth = std::max(width, 1);
  designHeight = std::max(height, 1);
}

PageRect onPage(const timeline::Rect& design) {
  double width = 0, height = 0;
  if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
    return {};
  // A design 1000 wide on a canvas 500 wide gives 0.5, so x 200 lands at 100.
  const double sx = width / designWidth, sy = height / designHeight;
  return {design.x * sx, design.y * sy, design.w * sx, design.h * sy};
}

}  // namespace platform::web
