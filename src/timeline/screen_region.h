#pragma once

#include <string>
#include <vector>

#include "timeline/geometry.h"

namespace timeline {

// A part of the screen read as one before the next: the areas (design pixels) it covers.
struct ScreenRegion {
  std::string name;
  std::vector<Rect> areas;
};

}  // namespace timeline
