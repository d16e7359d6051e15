// The cost script measures the app with the pointer resting where nothing answers it, so that
// no hover look or handler of a control is counted as the cost of speaking or of rest. Each
// point the script moves to without clicking is hit-tested on the real course, on the main
// screen and while lesson 1 speaks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../conversation/course_run.h"

namespace {

// The design points of `click_design X Y move` in the script.
std::vector<std::pair<int, int>> restingPoints() {
  std::ifstream in(std::string(COURSE_SOURCE_DIR) + "/bench/cost_vs_player.sh");
  std::vector<std::pair<int, int>> points;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string call, how;
    int x = 0, y = 0;
    if (words >> call >> x >> y >> how && call == "click_design" && how == "move")
      points.emplace_back(x, y);
  }
  return points;
}

// The clip under the point, or the first of its containers, that has a pointer handler or
// shows the hand cursor; nothing when no clip there answers the pointer.
const timeline::Clip* answering(const timeline::Stage& stage, timeline::Point p) {
  for (const timeline::Clip* c = stage.hitTest(p); c; c = c->parent()) {
    if (c->handCursor()) return c;
    for (int type = 0; type < timeline::kPointerEventTypes; ++type)
      if (!c->handlers(static_cast<timeline::PointerEventType>(type)).empty()) return c;
  }
  return nullptr;
}

TEST(CostScript, RestsThePointerWhereNoControlAnswers) {
  const auto points = restingPoints();
  ASSERT_FALSE(points.empty()) << "the script moves the pointer off the controls";
  CourseRun run;
  run.run("tick 210\n");
  for (auto [x, y] : points) {
    const timeline::Clip* c = answering(run.stage(), {double(x), double(y)});
    EXPECT_EQ(c, nullptr) << "main screen (" << x << ", " << y << "): " << c->path();
  }
  run.run("click clock\nclick movieClip_5\nclick lessons/lesson1\ntick 48\n");
  for (auto [x, y] : points) {
    const timeline::Clip* c = answering(run.stage(), {double(x), double(y)});
    EXPECT_EQ(c, nullptr) << "lesson 1 (" << x << ", " << y << "): " << c->path();
  }
}

}  // namespace
