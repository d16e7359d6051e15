// The whole course under the shortest pace: every line speaks once, in order, on its own
// track, to its own end; then the script runs out and starts again at line 1.
#include <gtest/gtest.h>

#include "course/line_table.h"
#include "course/track_table.h"
#include "course_run.h"

namespace {

TEST(WholeCourse, EveryLineSpeaksOnceInOrderThenTheScriptStartsAgain) {
  CourseRun s;
  course::TrackTable tracks(s.content());
  s.run("tick 202\nclick clock\n");
  // Step the selector to the shortest pause, "t1", with its forward arrow.
  for (int i = 0; i < 10 && s.stage().at("timerr").currentLabel() != "t1"; ++i)
    s.run("click movieClip_5\n");
  ASSERT_EQ(s.stage().at("timerr").currentLabel(), "t1");
  s.run("click lessons/lesson1\n");

  const auto& lines = course::lineTable();
  std::vector<int> spoken;
  int shown = s.stage().at("txtcon").currentFrame();
  ASSERT_EQ(shown, 1);
  spoken.push_back(1);
  long ticks = 0;
  bool ended = false;  // the line shown has spoken to its end cue
  while (ticks < 200'000) {
    s.tick();
    ++ticks;
    int now = s.stage().at("txtcon").currentFrame();
    if (shown >= 1 && shown <= course::kLineCount && !ended) {
      const course::Line& line = lines[shown - 1];
      timeline::Clip& track = s.stage().at(line.track);
      int label = *track.def().frameOfLabel(line.segmentLabel);
      ended = !track.playing() && track.currentFrame() == tracks.endAfter(line.track, label);
    }
    if (now == shown) continue;
    if (shown >= 1 && shown <= course::kLineCount) {
      EXPECT_TRUE(ended) << "line " << shown << " was cut off";
    }
    ended = false;
    shown = now;
    if (now > course::kLineCount) continue;  // running out through the frames without cues
    const course::Line& line = lines[now - 1];
    spoken.push_back(now);
    for (const char* path : course::kTrackPaths) {
      timeline::Clip& track = s.stage().at(path);
      bool own = std::string_view(path) == line.track;
      EXPECT_EQ(track.playing(), own) << "line " << now << " track " << path;
      if (own) {
        EXPECT_EQ(track.currentFrame(), *track.def().frameOfLabel(line.segmentLabel))
            << "line " << now;
      }
    }
    EXPECT_EQ(s.stage().at("persons").currentLabel(), line.pose) << "line " << now;
    if (now == 1 && spoken.size() > 1) break;  // the course has started again
  }
  ASSERT_EQ(spoken.size(), static_cast<size_t>(course::kLineCount) + 1);
  for (int n = 1; n <= course::kLineCount; ++n)
    ASSERT_EQ(spoken[n - 1], n);
  EXPECT_EQ(spoken.back(), 1);
  EXPECT_EQ(s.query("show lessontitel"), "lessontitel frame=1 label=- playing=0 visible=1");
  RecordProperty("ticks", static_cast<int>(ticks));
  std::printf("whole course: %ld ticks\n", ticks);
}

}  // namespace
