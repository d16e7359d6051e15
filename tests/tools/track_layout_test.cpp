// The layout and pacing of a track, on small tracks whose every frame can be followed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "course_builder/delivery_pace.h"
#include "course_builder/track_layout.h"

namespace {

using builder::LineTooLong;
using builder::TrackRule;
using builder::TrackShape;

// Twelve lines: 1-5 end on the first fixed cues, 6 and 7 on free cues, 8-12 between the last.
const TrackRule kPlain{"plain", 1, 12, 12, {20, 40, 60, 80, 100}, {300, 320, 340, 360, 380}};
// The same with a spare end cue, lines 21-32.
const TrackRule kWithSpare{"spare", 21, 32, 13, {20, 40, 60, 80, 100}, {300, 320, 340, 360, 380}};

TrackShape shape(std::optional<int> spareAfter = std::nullopt) {
  TrackShape s;
  s.spareAfterLine = spareAfter;
  s.spareSilenceFrames = 10;
  s.minGapFrames = 2;
  return s;
}

TEST(TrackLayout, SpreadsTheFreeFramesAsAnEvenGap) {
  std::vector<int> speech(12, 8);
  speech[5] = 30;
  speech[6] = 40;
  builder::TrackLayout layout = builder::layOutTrack(kPlain, speech, shape());
  // Lines 6, 7 and 8 share frames 100-300: 3 label frames, 30 + 40 + 8 of speech, 119 of gaps.
  EXPECT_EQ(layout.gapFrames, 39);
  ASSERT_EQ(layout.endCues.size(), 12u);
  EXPECT_EQ(layout.labelFrames[5], 101);
  EXPECT_EQ(layout.endCues[5], 101 + 30 + 39);
  EXPECT_EQ(layout.labelFrames[6], layout.endCues[5] + 1);
  int gap6 = layout.endCues[5] - layout.labelFrames[5] - 30;
  int gap7 = layout.endCues[6] - layout.labelFrames[6] - 40;
  int gap8 = 300 - layout.labelFrames[7] - 8;
  EXPECT_EQ(gap6 + gap7 + gap8, 119);
  EXPECT_LE(std::max({gap6, gap7, gap8}) - std::min({gap6, gap7, gap8}), 1);
  EXPECT_EQ(layout.frameCount, 380 + 24);
  EXPECT_FALSE(layout.spareCue);
}

TEST(TrackLayout, LinesBetweenFixedCuesEndTheGapBeforeTheirCue) {
  std::vector<int> speech(12, 8);
  speech[5] = speech[6] = 80;  // leaves 29 frames for three gaps: 9, 10 and 10
  speech[0] = 16;              // frames 2-17, then the least gap of 2 before 20
  speech[2] = 14;              // too long to keep the full gap in frames 41-59
  builder::TrackLayout layout = builder::layOutTrack(kPlain, speech, shape());
  ASSERT_EQ(layout.gapFrames, 9);
  EXPECT_EQ(layout.labelFrames[0], 2);
  // With room to spare, the speech ends the track's gap before the cue.
  EXPECT_EQ(layout.labelFrames[1], 40 - 9 - 8);
  EXPECT_EQ(layout.labelFrames[11], 380 - 9 - 8);
  // Without, it starts straight after the cue before and keeps what gap is left.
  EXPECT_EQ(layout.labelFrames[2], 41);
  EXPECT_TRUE(std::is_sorted(layout.endCues.begin(), layout.endCues.end()));
}

TEST(TrackLayout, SpareLandsAfterTheChosenLine) {
  std::vector<int> speech(12, 8);
  builder::TrackLayout layout = builder::layOutTrack(kWithSpare, speech, shape(26));
  ASSERT_EQ(layout.endCues.size(), 13u);
  ASSERT_TRUE(layout.spareCue);
  // Line 26 (index 5) ends on cue 6; the spare is cue 7, after the silence; line 27 follows it.
  EXPECT_EQ(layout.endCues[6], *layout.spareCue);
  EXPECT_EQ(*layout.spareCue, layout.endCues[5] + 10);
  EXPECT_EQ(layout.labelFrames[6], *layout.spareCue + 1);
  for (int label : layout.labelFrames) {
    EXPECT_FALSE(label > layout.endCues[5] && label < *layout.spareCue) << label;
  }
}

// The silence after a line runs to the next line's speech, across its end cue, and leaves out
// the spare's silence; the last line's runs to its end cue.
TEST(TrackLayout, MeasuresTheSilenceTheLearnerHearsAfterEachLine) {
  std::vector<int> speech(12, 8);
  builder::TrackLayout layout = builder::layOutTrack(kWithSpare, speech, shape(26));
  ASSERT_EQ(layout.gapFrames, 54);
  // Labels 2, 21, 41, 61, 81, 101, then the spare silence to cue 173, 174, 237, 301, ..., 361.
  EXPECT_EQ(builder::silenceAfterLines(layout, speech, shape(26)),
            (std::vector<int>{11, 12, 12, 12, 12, 55, 55, 56, 12, 12, 12, 11}));
}

TEST(TrackLayout, RefusesASpareOnAFixedCueOrWhereNoneBelongs) {
  std::vector<int> speech(12, 8);
  EXPECT_THROW(builder::layOutTrack(kWithSpare, speech, shape(22)), builder::BuildError);
  EXPECT_THROW(builder::layOutTrack(kWithSpare, speech, shape(30)), builder::BuildError);
  EXPECT_THROW(builder::layOutTrack(kWithSpare, speech, shape()), builder::BuildError);
  EXPECT_THROW(builder::layOutTrack(kPlain, speech, shape(6)), builder::BuildError);
  EXPECT_NO_THROW(builder::layOutTrack(kWithSpare, speech, shape(25)));
  EXPECT_NO_THROW(builder::layOutTrack(kWithSpare, speech, shape(27)));
}

TEST(TrackLayout, NamesALineTooLongForItsFixedSegment) {
  const struct {
    int index;      // of the long line
    int speech;     // its frames
    double excess;  // seconds too long, with the least gap of 2
  } cases[] = {
      {0, 18, 2 / 24.0},    // frames 2-19 hold 16 of speech and the gap
      {2, 24, 7 / 24.0},    // segment 41-59
      {11, 30, 13 / 24.0},  // segment 361-379
  };
  for (const auto& c : cases) {
    std::vector<int> speech(12, 8);
    speech[c.index] = c.speech;
    try {
      builder::layOutTrack(kPlain, speech, shape());
      ADD_FAILURE() << "line " << c.index + 1 << " fitted";
    } catch (const LineTooLong& e) {
      EXPECT_EQ(e.line(), c.index + 1);
      EXPECT_NEAR(e.excessSeconds(), c.excess, 1e-9);
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.index + 1)),
                std::string::npos);
    }
  }
}

TEST(TrackLayout, ReportsFreeLinesTooLongForTheirFrames) {
  std::vector<int> speech(12, 8);
  speech[6] = 190;
  EXPECT_THROW(builder::layOutTrack(kPlain, speech, shape()), builder::BuildError);
}

TEST(TrackPace, SlowsTheFreeLinesTowardsTheTargetGapWithinLimits) {
  builder::PaceLimits limits;
  limits.targetGapFrames = 4;
  // Lines 6-8 at the natural rate: 60 frames of speech in 200; slowed 1.1 at most, the rest is
  // gap.
  std::vector<double> seconds(12, 8 / 24.0);
  seconds[5] = seconds[6] = 26 / 24.0;
  builder::TrackPace pace = builder::choosePace(kPlain, seconds, shape(), limits);
  EXPECT_DOUBLE_EQ(pace.trackStretch, 1.1);
  // Lots of room: each line speaks at the track's pace.
  for (double s : pace.lineStretch)
    EXPECT_DOUBLE_EQ(s, 1.1);

  seconds[5] = seconds[6] = 82 / 24.0;  // 172 of 200 frames: slowed just enough for the gap
  pace = builder::choosePace(kPlain, seconds, shape(), limits);
  EXPECT_DOUBLE_EQ(pace.trackStretch, 1.05);

  seconds[5] = seconds[6] = 95 / 24.0;  // 198 of 200 frames: hurried
  pace = builder::choosePace(kPlain, seconds, shape(), limits);
  EXPECT_LT(pace.trackStretch, 1.0);
  EXPECT_GE(pace.trackStretch, limits.fastest);
}

TEST(TrackPace, HurriesATightFixedLineAndNamesOneThatCannotFit) {
  builder::PaceLimits limits;
  std::vector<double> seconds(12, 8 / 24.0);
  // Line 2 has frames 21-39: less the gap of 2 and a frame for rounding, 16 for speech.
  seconds[1] = 16.5 / 24.0;
  builder::TrackPace pace = builder::choosePace(kPlain, seconds, shape(), limits);
  EXPECT_LT(pace.lineStretch[1], 1.0);
  EXPECT_GE(pace.lineStretch[1], limits.fastest);
  EXPECT_LE(seconds[1] * pace.lineStretch[1] * 24, 16.0);

  seconds[1] = 20 / 24.0;  // 18 frames at the fastest rate
  try {
    builder::choosePace(kPlain, seconds, shape(), limits);
    ADD_FAILURE() << "line 2 fitted";
  } catch (const LineTooLong& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NEAR(e.excessSeconds(), (20 * 0.9 - 16) / 24.0, 1e-9);
  }
}

}  // namespace
