// A learner who has closed the recorder is never recorded: on every closing frame, and once the
// panel is back at rest, the record control starts nothing and the microphone stays shut, however
// long the course runs on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../conversation/course_run.h"

namespace {

struct Case {
  const char* closeWith;  // the scenario line that closes the open panel
  int ticksAfterClose;    // the record control is pressed this many ticks later
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.closeWith << ", then " << c.ticksAfterClose << " ticks";
}

class RecorderClosing : public ::testing::TestWithParam<Case> {};

TEST_P(RecorderClosing, RecordControlStartsNothing) {
  CourseRun s;
  s.run("tick 203\nclick record\ntick 16\n");
  ASSERT_EQ(s.query("show Recordd"), "Recordd frame=18 label=- playing=0 visible=1");
  s.query("events");

  s.run(std::string(GetParam().closeWith) + "\ntick " + std::to_string(GetParam().ticksAfterClose) +
        "\n");
  const int frame = s.stage().at("Recordd").currentFrame();
  ASSERT_TRUE(frame >= 19 || frame == 1) << "the panel should be closing or closed";

  // Pressed where it still shows; at rest it is gone and the press reaches nothing.
  s.run("click Recordd/rec_btn\nmic 4410\ntick\n");
  EXPECT_EQ(s.query("events"), "events none") << "closed on frame " << frame;
  EXPECT_FALSE(s.platform().headlessMicrophone().listening());

  // Past the two minutes that would end a forgotten recording, and on to the rest frame.
  for (int i = 0; i < 30; ++i)
    s.run("mic 4410\ntick 100\n");
  EXPECT_EQ(s.query("events"), "events none");
  EXPECT_FALSE(s.platform().headlessMicrophone().listening());
  EXPECT_EQ(s.query("show Recordd"), "Recordd frame=1 label=- playing=0 visible=1");

  // Opened again, the recorder records as ever.
  s.run("click record\ntick 16\nclick Recordd/rec_btn\n");
  EXPECT_EQ(s.query("show Recordd/rec_lab"), "Recordd/rec_lab frame=2 label=- playing=0 visible=1");
  s.run("click Recordd/rec_btn\n");
  EXPECT_EQ(s.query("events"), "events permission-request; mic open; mic closed");
}

// Closed on frame 19, the panel plays through 30 and wraps to 1 on the twelfth tick after.
std::vector<Case> everyClosingFrameAndAfter() {
  std::vector<Case> cases;
  for (const char* close : {"click Recordd/exitt2", "key escape"}) {
    for (int ticks = 0; ticks <= 13; ++ticks)
      cases.push_back({close, ticks});
    cases.push_back({close, 40});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, RecorderClosing,
                         ::testing::ValuesIn(everyClosingFrameAndAfter()),
                         [](const ::testing::TestParamInfo<Case>& c) {
                           return std::string(c.param.closeWith[0] == 'k' ? "Escape" : "Close") +
                                  "Then" + std::to_string(c.param.ticksAfterClose) + "Ticks";
                         });

}  // namespace
