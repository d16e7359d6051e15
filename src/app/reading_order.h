#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "timeline/geometry.h"
#include "timeline/screen_region.h"
#include "timeline/stage.h"

namespace app {

using timeline::ScreenRegion;

// The main screen's parts in the order they are read: the lessons column with the practice
// controls, then the lesson itself (its title, scene and speech panel, then the playing controls
// below), then the side column (the links, the tips and the text settings). The parts are drawn
// for the 1280 x 800 design and stretched to `design`, as an arrangement stretches what it does
// not place itself.
std::vector<ScreenRegion> mainScreenRegions(const timeline::Rect& design);

// The main screen's parts for the arrangement on `stage`: its own where its source gives them,
// else the first design's stretched to its design size.
std::vector<ScreenRegion> mainScreenRegions(const timeline::Stage& stage);

// The order in which `boxes` are read: region by region (a box belongs to the first region whose
// area holds its centre; those in none come last), each region in rows top to bottom and each row
// left to right. A box whose top lies above the bottom of a row's first box joins that row, so
// boxes set side by side at slightly different heights read left to right.
std::vector<std::size_t> readingOrder(const std::vector<timeline::Rect>& boxes,
                                      std::span<const ScreenRegion> regions);

}  // namespace app
