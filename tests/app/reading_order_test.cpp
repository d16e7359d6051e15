// The order in which the screen is read: region by region, each in rows top to bottom and each
// row left to right.
#include "app/reading_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using timeline::Rect;

// Two columns side by side, the right one split in two areas with a strip between them.
const std::vector<app::ScreenRegion> kRegions = {
    {"left", {{0, 0, 100, 400}}},
    {"right", {{100, 0, 200, 100}, {100, 300, 200, 100}}},
};

struct Case {
  const char* what;
  std::vector<Rect> boxes;
  // Indexes into `boxes` in the order they are read, so {2, 1, 0} means the box listed last is
  // read first.
  std::vector<std::size_t> order;
};

TEST(ReadingOrder, RegionByRegionThenRowsThenLeftToRight) {
  const Case cases[] = {
      {"a column is read whole before the one beside it, though its boxes lie lower",
       {{110, 10, 50, 20}, {10, 200, 50, 20}, {10, 10, 50, 20}},
       {2, 1, 0}},
      {"a region's two areas are read as one, in rows",
       {{110, 310, 50, 20}, {200, 10, 50, 20}, {110, 10, 50, 20}},
       {2, 1, 0}},
      {"a box in no region comes after every region",
       {{150, 150, 50, 20}, {110, 10, 50, 20}, {10, 300, 50, 20}},
       {2, 1, 0}},
      {"boxes side by side at slightly different heights read left to right",
       {{200, 14, 50, 20}, {110, 10, 50, 20}, {150, 50, 50, 20}},
       {1, 0, 2}},
      {"a box whose top lies below the first box of a row starts the next row",
       {{110, 40, 50, 20}, {200, 10, 50, 20}},
       {1, 0}},
  };
  for (const Case& c : cases) {
    // The expectation below doesn't stop the loop, so a failure needs the row's description to
    // tell which case it came from.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app::readingOrder(c.boxes, kRegions), c.order);
  }
}

TEST(ReadingOrder, WithNoRegionsTheWholeScreenIsReadInRows) {
  // The same boxes as the first case above. Without the left column, box 0 shares the top row with
  // box 2 and comes before box 1, which lies at y 200.
  const std::vector<Rect> boxes = {{110, 10, 50, 20}, {10, 200, 50, 20}, {10, 10, 50, 20}};
  EXPECT_EQ(app::readingOrder(boxes, {}), (std::vector<std::size_t>{2, 0, 1}));
}

TEST(ReadingOrder, TheMainScreensRegionsDoNotOverlap) {
  const auto regions = app::mainScreenRegions({0, 0, 1280, 800});
  // Flattened across regions, so two areas of the same region are checked against each other too.
  std::vector<std::pair<std::string, Rect>> areas;
  for (const auto& r : regions)
    for (const Rect& a : r.areas)
      areas.push_back({r.name, a});
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      const Rect& a = areas[i].second;
      const Rect& b = areas[j].second;
      // Two areas are apart when one ends at or before the other's start on either axis. Shared
      // edges pass: an area spanning x 0 to 100 may sit beside one starting at 100.
      const bool apart =
          a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << areas[i].first << " and " << areas[j].first;
    }
  }
}

}  // namespace
