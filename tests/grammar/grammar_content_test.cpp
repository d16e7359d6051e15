// The built grammar content against the rules the logic relies on: each narration clip ends on
// its end frame, and each passage label lies after its step cue and before the next cue, never
// on a cue frame (a label on a cue would let next and previous race the show to its end).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "course_run.h"
#include "grammar/narration_table.h"

namespace {

TEST(GrammarContent, PassageLabelsLieStrictlyBetweenTheirStepCues) {
  CourseRun s;
  for (const grammar::Narration& n : grammar::kNarrations) {
    SCOPED_TRACE(n.clip);
    const timeline::ClipDef& def = s.stage().at(std::string("grammar/Gsoundg/") + n.clip).def();
    EXPECT_EQ(def.frameCount, n.endFrame);
    const int passages = static_cast<int>(n.stepCues.size());
    for (int k = 1; k <= passages; ++k) {
      auto frame = def.frameOfLabel("l" + std::to_string(k));
      ASSERT_TRUE(frame) << "no label l" << k;
      const int next = k < passages ? n.stepCues[k] : n.endFrame;
      EXPECT_GT(*frame, n.stepCues[k - 1]) << "l" << k;
      EXPECT_LT(*frame, next) << "l" << k;
    }
    EXPECT_FALSE(def.frameOfLabel("l" + std::to_string(passages + 1)));
  }
}

TEST(GrammarContent, OnlyTheSixSpokenNarrationsCarrySound) {
  CourseRun s;
  for (const grammar::Narration& n : grammar::kNarrations) {
    const std::string clip = n.clip;
    const bool speaks = clip != "l4p2" && clip != "l4p3";
    EXPECT_EQ(s.stage().at("grammar/Gsoundg/" + clip).def().sound.has_value(), speaks) << clip;
  }
}

TEST(GrammarContent, SlideShowsHaveTheirFramesAndControls) {
  CourseRun s;
  s.run("tick 203\nclick a1\ntick 140\nclick grammar/grammer/movieClip_1\ntick 10\n");
  const int frames[] = {6, 7, 8, 9, 5, 5};
  for (int topic = 1; topic <= 6; ++topic) {
    const std::string t = std::to_string(topic);
    timeline::Clip& slides = s.stage().at("grammar/grammer/stageg/stageg" + t + "/gramar" + t);
    EXPECT_EQ(slides.def().frameCount, frames[topic - 1]) << "topic " << t;
    EXPECT_TRUE(slides.child("startg")) << "topic " << t;
  }
}

}  // namespace
