// The start-up frames show what is not ready yet: a control that its frame has not wired stands
// dim, and it lights once that frame has run, so nothing looks ready before it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "course_run.h"

namespace {

struct Wiring {
  const char* control;
  int rootFrame;  // the start-up frame whose cue wires it
};

// The start-up frames' wiring of the controls that do not answer from the first frame on.
constexpr Wiring kLateControls[] = {
    {"quizee", 4},       {"s1a", 12},         {"vocabulary", 37}, {"record", 43},
    {"movieClip_5", 83}, {"movieClip_6", 83}, {"website", 203},
};

constexpr double kDimmest = 0.4;  // at most this opaque before the control answers
constexpr int kLightingFrames = 12;
constexpr int kScreenShown = 66;  // by then the controls that answer from the start have appeared

TEST(StartUpLooks, EachControlLightsOnlyOnceItsFrameHasWiredIt) {
  CourseRun run;
  timeline::Stage& stage = run.stage();
  for (int frame = 1; frame <= 203; ++frame) {
    ASSERT_EQ(stage.root()->currentFrame(), frame);
    for (const Wiring& w : kLateControls) {
      SCOPED_TRACE(std::string(w.control) + " on root frame " + std::to_string(frame));
      double alpha = stage.at(w.control).displayProperties().alpha;
      if (frame < w.rootFrame) {
        EXPECT_LE(alpha, kDimmest);
      }
      if (frame >= std::min(std::max(w.rootFrame + kLightingFrames, kScreenShown), 203)) {
        EXPECT_EQ(alpha, 1);
      }
    }
    if (frame < 203) run.run("tick\n");
  }
}

}  // namespace
