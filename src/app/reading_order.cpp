/*
 * Turns boxes into a sequence of indices to read them by, leaving the boxes unmoved. readingOrder
 * numbers each box by region, groups the indices by that number, then has sortIntoRows arrange
 * each group in place. A region's position in the list is its reading rank.
 */
#include "app/reading_order.h"

#include <algorithm>
#include <numeric>

namespace app {

namespace {

using timeline::Rect;

// No match yields regions.size(), above every real index, so the ascending sort puts such boxes
// last.
std::size_t regionOf(const Rect& box, std::span<const ScreenRegion> regions) {
  for (std::size_t r = 0; r < regions.size(); ++r) {
    for (const Rect& area : regions[r].areas) {
      if (area.contains(box.centre())) return r;
    }
  }
  return regions.size();
}

// Sorts [first, last) of `order` into rows top to bottom, each left to right.
void sortIntoRows(std::vector<std::size_t>::iterator first, std::vector<std::size_t>::iterator last,
                  const std::vector<Rect>& boxes) {
  std::stable_sort(first, last,
                   [&](std::size_t a, std::size_t b) { return boxes[a].y < boxes[b].y; });
  while (first != last) {
    const double rowBottom = boxes[*first].y + boxes[*first].h;
    // Starting at first + 1 keeps at least one box in the row, so the loop advances even on zero
    // height. After a first box with y 10 and h 20, a top at 29 joins and one at 30 starts a new
    // row.
    auto end =
        std::find_if(first + 1, last, [&](std::size_t i) { return boxes[i].y >= rowBottom; });
    std::stable_sort(first, end,
                     [&](std::size_t a, std::size_t b) { return boxes[a].x < boxes[b].x; });
    first = end;
  }
}

}  // namespace

std::vector<ScreenRegion> mainScreenRegions(const Rect& design) {
  std::vector<ScreenRegion> regions = {
      {"lessons", {{0, 0, 264, 800}}},
      {"lesson", {{264, 0, 584, 800}, {848, 380, 432, 420}}},
      {"side", {{848, 0, 432, 380}}},
  };
  // Only the size of design counts, not its x or y: at width 640, x 264 becomes 132.
  const double sx = design.w / 1280, sy = design.h / 800;
  for (ScreenRegion& region : regions) {
    for (Rect& area : region.areas)
      area = {area.x * sx, area.y * sy, area.w * sx, area.h * sy};
  }
  return regions;
}

std::vector<ScreenRegion> mainScreenRegions(const timeline::Stage& stage) {
  if (!stage.readingRegions().empty()) return stage.readingRegions();
  return mainScreenRegions(stage.designSize());
}

std::vector<std::size_t> readingOrder(const std::vector<Rect>& boxes,
                                      std::span<const ScreenRegion> regions) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<std::size_t> region(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i)
    region[i] = regionOf(boxes[i], regions);
  // Brings equal regions together, as the loop below treats each run as a whole region.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return region[a] < region[b]; });
  for (auto first = order.begin(); first != order.end();) {
    auto end = std::find_if(first, order.end(),
                            [&](std::size_t i) { return region[i] != region[*first]; });
    sortIntoRows(first, end, boxes);
    first = end;
  }
  return order;
}

}  // namespace app
