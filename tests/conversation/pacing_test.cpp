// The road of a line under each pace, and the controls that break into it, timed from the
// real content's tables.
#include <gtest/gtest.h>

#include "course/line_table.h"
#include "course/track_table.h"
#include "course_run.h"

namespace {

class Road : public ::testing::Test {
 protected:
  Road() : tracks_(s_.content()) { s_.run("tick 202\n"); }

  // Ticks from now until the track of line n enters the end cue of the line's segment.
  int ticksToEndOf(int n) {
    const course::Line& line = course::lineTable()[n - 1];
    timeline::Clip& track = s_.stage().at(line.track);
    int label = *track.def().frameOfLabel(line.segmentLabel);
    return tracks_.endAfter(line.track, label) - track.currentFrame();
  }
  int line() { return s_.stage().at("txtcon").currentFrame(); }
  std::string pauseClip() { return s_.query("show timerr/delaytime"); }
  void tick(int n) { s_.run("tick " + std::to_string(n) + "\n"); }

  CourseRun s_;
  course::TrackTable tracks_;
};

class EachPace : public Road, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachPace, EndCueStartsThePauseWhichPlaysTheNextLineOneTickAfterItsStopFrame) {
  std::string pace = GetParam();
  road::setPace(s_, pace);
  s_.run("click lessons/lesson1\n");
  int length = road::pauseTicks(s_, pace);
  ASSERT_GT(length, 0);
  tick(ticksToEndOf(1));
  EXPECT_EQ(s_.query("section mysound"), "mysound section=s1 playing=0");
  int labelFrame = s_.stage().at("timerr/delaytime").currentFrame();
  EXPECT_EQ(s_.stage().at("timerr/delaytime").currentLabel(), pace);
  EXPECT_TRUE(s_.stage().at("timerr/delaytime").playing());
  tick(length - 1);
  EXPECT_EQ(line(), 1);
  tick(1);  // the stop frame: the pause clip stops and plays the script on
  EXPECT_EQ(pauseClip(), "timerr/delaytime frame=" + std::to_string(labelFrame + length) +
                             " label=- playing=0 visible=1");
  EXPECT_EQ(line(), 1);
  tick(1);
  EXPECT_EQ(line(), 2);
  EXPECT_EQ(s_.query("section mysound"), "mysound section=s2 playing=1");
}

INSTANTIATE_TEST_SUITE_P(Paces, EachPace, ::testing::Values("t1", "t2", "t3", "t4"));

TEST_F(Road, ManualPacingWaitsForTheLearner) {
  road::setPace(s_, "");
  s_.run("click lessons/lesson1\n");
  tick(ticksToEndOf(1) + 2000);
  EXPECT_EQ(line(), 1);
  EXPECT_EQ(pauseClip(), "timerr/delaytime frame=1 label=- playing=0 visible=1");
  EXPECT_EQ(s_.query("section mysound"), "mysound section=s1 playing=0");
}

TEST_F(Road, NextDuringAPauseMovesOneLineAndCancelsThePause) {
  road::setPace(s_, "t2");
  s_.run("click lessons/lesson1\n");
  tick(ticksToEndOf(1) + 5);
  s_.run("click nextb\n");
  EXPECT_EQ(line(), 2);
  EXPECT_EQ(pauseClip(), "timerr/delaytime frame=1 label=- playing=0 visible=1");
  tick(road::pauseTicks(s_, "t2") + 2);
  EXPECT_EQ(line(), 2);  // the cancelled pause never moved the script a second time
}

TEST_F(Road, PacingArrowsLeaveARunningPauseAloneAndTheNewPaceRulesTheNextLine) {
  road::setPace(s_, "t3");
  s_.run("click lessons/lesson1\n");
  tick(ticksToEndOf(1));
  road::setPace(s_, "");  // to manual while the 5-second pause runs
  EXPECT_TRUE(s_.stage().at("timerr/delaytime").playing());
  tick(road::pauseTicks(s_, "t3") + 1);
  EXPECT_EQ(line(), 2);  // the running pause kept its length and played line 2
  tick(ticksToEndOf(2) + 500);
  EXPECT_EQ(line(), 2);  // and from there the conversation waits
}

TEST_F(Road, ALabelledPaceChosenAfterTheLineEndedStartsNoPauseForIt) {
  road::setPace(s_, "");
  s_.run("click lessons/lesson1\n");
  tick(ticksToEndOf(1) + 10);
  road::setPace(s_, "t1");
  tick(500);
  EXPECT_EQ(line(), 1);
  s_.run("click nextb\n");
  tick(ticksToEndOf(2) + road::pauseTicks(s_, "t1") + 1);
  EXPECT_EQ(line(), 3);  // from the next line on, the lines follow by themselves
}

struct Breaker {
  const char* name;
  const char* clicks;
  bool cancels;  // the pause is cancelled and the tracks stop
};

class BreakIntoAPause : public Road, public ::testing::WithParamInterface<Breaker> {};

TEST_P(BreakIntoAPause, CancelsOrLeavesThePause) {
  const Breaker& b = GetParam();
  road::setPace(s_, "t2");
  s_.run("click lessons/lesson1\n");
  tick(ticksToEndOf(1) + 3);
  s_.run(b.clicks);
  tick(road::pauseTicks(s_, "t2") + 2);
  EXPECT_EQ(line(), b.cancels ? 1 : 2) << b.name;
  if (b.cancels) {
    EXPECT_EQ(pauseClip(), "timerr/delaytime frame=1 label=- playing=0 visible=1");
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, BreakIntoAPause,
                         ::testing::Values(Breaker{"stop", "click stopb\n", true},
                                           Breaker{"pause", "click puseb\n", true},
                                           Breaker{"play", "click playb\n", true},
                                           Breaker{"grammar", "click a1\n", true},
                                           Breaker{"quiz", "click quizee\n", true},
                                           Breaker{"vocabulary", "click vocabulary\n", true},
                                           Breaker{"record", "click record\n", true},
                                           Breaker{"about", "click about\n", false},
                                           Breaker{"clock", "click clock\n", false},
                                           Breaker{"lessonmovie", "click nextl\n", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Stepping from 122 to 123 while line 122 still speaks: the old track falls silent, so its end
// cue never starts a pause that would move the script on from 123 early.
TEST_F(Road, CrossingATrackChangeWhileTheOldLineSpeaksMovesTheScriptOnce) {
  road::setPace(s_, "t1");
  s_.run("click lessons/lesson6\n");
  for (int i = 0; i < 9; ++i)
    s_.run("click nextb\n");
  ASSERT_EQ(line(), 122);
  tick(3);
  s_.run("click nextb\n");
  EXPECT_EQ(s_.query("section mysound"), "mysound section=s122 playing=0");
  int toEnd = ticksToEndOf(123);
  tick(toEnd);
  EXPECT_EQ(line(), 123);
  EXPECT_EQ(s_.query("section mysound2"), "mysound2 section=s123 playing=0");
  tick(road::pauseTicks(s_, "t1") + 1);
  EXPECT_EQ(line(), 124);
}

TEST_F(Road, RunningOutAfterTheLastLineStartsAgainAtLineOne) {
  road::setPace(s_, "t1");
  s_.run("click lessons/lesson10\n");
  for (int i = 0; i < 17; ++i)
    s_.run("click nextb\n");
  ASSERT_EQ(line(), 265);
  tick(ticksToEndOf(265) + road::pauseTicks(s_, "t1") + 1);
  EXPECT_EQ(line(), 266);
  EXPECT_TRUE(s_.stage().at("txtcon").playing());
  int frames = s_.stage().at("txtcon").def().frameCount;
  tick(frames - 266 + 1);
  EXPECT_EQ(s_.query("show txtcon"), "txtcon frame=1 label=- playing=0 visible=1");
  EXPECT_EQ(s_.query("section mysound"), "mysound section=s1 playing=1");
  EXPECT_EQ(s_.query("show lessontitel"), "lessontitel frame=1 label=- playing=0 visible=1");
  EXPECT_EQ(s_.query("section conver1"), "conver1 section=L1 playing=0");
}

// Repeat and slow repeat under automatic pacing: a running pause is cancelled, and the pause
// follows the repeated line as after any line.
TEST_F(Road, RepeatDuringAPauseCancelsItAndThePauseFollowsTheRepeatedLine) {
  road::setPace(s_, "t1");
  s_.run("click lessons/lesson1\n");
  tick(ticksToEndOf(1) + 3);
  ASSERT_TRUE(s_.stage().at("timerr/delaytime").playing());
  s_.run("key r\n");
  EXPECT_EQ(pauseClip(), "timerr/delaytime frame=1 label=- playing=0 visible=1");
  EXPECT_EQ(s_.query("section mysound"), "mysound section=s1 playing=1");
  tick(ticksToEndOf(1));
  EXPECT_EQ(s_.stage().at("timerr/delaytime").currentLabel(), "t1");
  tick(road::pauseTicks(s_, "t1") + 1);
  EXPECT_EQ(line(), 2);
}

TEST_F(Road, SlowRepeatMovesNoClipForAThirdLongerThanTheSegmentThenThePauseFollows) {
  road::setPace(s_, "t1");
  s_.run("click lessons/lesson1\ntick 10\n");
  int segment = ticksToEndOf(1) + s_.stage().at("mysound").currentFrame() -
                *s_.stage().at("mysound").def().frameOfLabel("s1");
  int slowTicks = (segment * 4 + 2) / 3;  // the segment at three quarters of its speed, rounded up
  s_.run("key s\n");
  EXPECT_EQ(s_.query("moved " + std::to_string(slowTicks - 1)), "moved none");
  EXPECT_EQ(s_.query("slowed"), "slowed mysound section=s1 speed=0.75");
  EXPECT_EQ(s_.query("moved 1"), "moved none");
  EXPECT_EQ(s_.query("slowed"), "slowed none");
  EXPECT_EQ(line(), 1);
  tick(1);  // heard to its end: the pause starts
  EXPECT_TRUE(s_.stage().at("timerr/delaytime").playing());
  tick(road::pauseTicks(s_, "t1"));
  EXPECT_EQ(line(), 2);
}

TEST_F(Road, WhereAmIFollowsThePauseAcrossALessonEdge) {
  road::setPace(s_, "t1");
  s_.run("click lessons/lesson2\nclick prevb\n");
  EXPECT_EQ(s_.query("text lineinfo"), "lineinfo text=\"Line 20 of 20\"");
  tick(ticksToEndOf(20) + road::pauseTicks(s_, "t1") + 1);
  ASSERT_EQ(line(), 21);
  EXPECT_EQ(s_.query("text lineinfo"), "lineinfo text=\"Line 1 of 18\"");
  EXPECT_EQ(s_.query("show lessons/here"), "lessons/here frame=3 label=- playing=0 visible=1");
}

}  // namespace
