// Each topic's narration, left alone after the start control, walks its slide show to the last
// slide at its step cues exactly and stops at its end frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_run.h"

namespace {

// The narration frame stepCues[k] takes the slides from slide k + 2 to slide k + 3, because the
// start control has already moved them from 1 to 2. The cues must rise, since the test only ticks
// forward.
struct Show {
  int topic;
  int tab;
  const char* narration;
  std::vector<int> stepCues;
  int endFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints it in place of the raw bytes of a
// Show.
void PrintTo(const Show& s, std::ostream* os) {
  *os << "topic " << s.topic;
}

class NarratedShow : public ::testing::TestWithParam<Show> {
 protected:
  NarratedShow() { s_.run("tick 203\nclick a1\ntick 140\n"); }

  int frameOf(const std::string& path) { return s_.stage().at(path).currentFrame(); }
  // Returns at once when the clip is already at or past the frame. The silent clips are checked
  // after each tick, so a sound from either is caught on the way.
  void tickTo(const std::string& path, int frame) {
    while (frameOf(path) < frame) {
      s_.tick();
      for (const char* silent : {"grammar/Gsoundg/l4p2", "grammar/Gsoundg/l4p3"})
        ASSERT_FALSE(timeline::Stage::soundHeard(s_.stage().at(silent))) << silent;
    }
  }

  CourseRun s_;
};

TEST_P(NarratedShow, StepCuesMoveOneSlideEachAndTheEndFrameStops) {
  const Show& show = GetParam();
  const std::string t = std::to_string(show.topic);
  const std::string slides = "grammar/grammer/stageg/stageg" + t + "/gramar" + t;
  const std::string narration = std::string("grammar/Gsoundg/") + show.narration;
  s_.run("click grammar/grammer/movieClip_" + std::to_string(show.tab) + "\ntick 10\n");
  s_.run("click " + slides + "/startg\n");
  ASSERT_EQ(frameOf(slides), 2);
  ASSERT_EQ(frameOf(narration), 2);
  timeline::Clip& voice = s_.stage().at(narration);
  for (size_t k = 0; k < show.stepCues.size(); ++k) {
    const int cue = show.stepCues[k];
    // Stopping one frame short lets the single tick below show that the cue itself moves the
    // slides: for topic 1, slide 2 at frame 1103, then slide 3 at cue 1104.
    tickTo(narration, cue - 1);
    EXPECT_EQ(frameOf(slides), static_cast<int>(k) + 2) << "before step cue " << cue;
    EXPECT_TRUE(timeline::Stage::soundHeard(voice));
    s_.tick();
    EXPECT_EQ(frameOf(slides), static_cast<int>(k) + 3) << "at step cue " << cue;
    // The slide entered sent the narration on to its passage, just after the cue.
    EXPECT_EQ(std::string(voice.def().labelOfFrame(frameOf(narration))),
              "l" + std::to_string(k + 1));
  }
  tickTo(narration, show.endFrame);
  EXPECT_EQ(frameOf(narration), show.endFrame);
  EXPECT_FALSE(voice.playing());
  EXPECT_FALSE(timeline::Stage::soundHeard(voice));
  // The stop must hold: further ticks move neither the narration nor the slides.
  for (int i = 0; i < 48; ++i)
    s_.tick();
  EXPECT_EQ(frameOf(narration), show.endFrame);
  EXPECT_EQ(frameOf(slides), static_cast<int>(show.stepCues.size()) + 2);
}

// Topic and tab add up to 7. The last slide is the cue count plus 2, so topic 1, with four cues,
// ends on slide 6.
INSTANTIATE_TEST_SUITE_P(
    Topics, NarratedShow,
    ::testing::Values(Show{1, 6, "l1", {1104, 2466, 3584, 4809}, 6169},
                      Show{2, 5, "l2", {679, 1416, 2000, 3289, 4437}, 5911},
                      Show{3, 4, "l3", {3582, 6586, 9649, 13660, 14719, 16202}, 17103},
                      Show{4, 3, "l4p1", {1373, 2206, 3147, 4206, 5164, 5677, 6820}, 7227},
                      Show{5, 2, "l5", {1627, 3717, 4874}, 5923},
                      Show{6, 1, "l6", {1198, 2263, 3697}, 5108}),
    [](const ::testing::TestParamInfo<Show>& shown) {
      return "topic" + std::to_string(shown.param.topic);
    });

}  // namespace
