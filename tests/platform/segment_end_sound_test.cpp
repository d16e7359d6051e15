// The end of a line through SDL's disk driver: a clip that stops by itself on a frame (a track's
// end cue, a word clip's stop frame) sounds up to the end of that frame and not one sample
// further, so that the next line, which starts on the frame after, is first heard when it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/course_app.h"
#include "conversation/conversation.h"
#include "course/course.h"
#include "disk_audio.h"
#include "opus_fixture.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

constexpr std::size_t kFrameSamples = 2000;  // one 24 fps frame at 48 kHz

// Two lines on one 96-frame clip: the first from frame 2 to its stop on frame 48, the next from
// frame 49, the frame right after it, to its stop on frame 96. The tracks' table is the end cues
// of a conversation track; the pacing selector stands on a one-second pause.
constexpr const char* kTwoLines = R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "mysound", "clip": "track"},
                                       {"name": "word", "clip": "word"},
                                       {"name": "timerr", "clip": "pacing"}]},
    "track": {"frames": 96, "labels": [[2, "s1"], [49, "s2"]],
              "sound": {"file": "tone.opus", "frames": 96}},
    "word": {"frames": 96, "autoPlay": false, "labels": [[2, "s1"], [49, "s2"]],
             "stopFrames": [1, 48, 96], "sound": {"file": "tone.opus", "frames": 96}},
    "pacing": {"frames": 1, "autoPlay": false, "labels": [[1, "t1"]],
               "children": [{"name": "delaytime", "clip": "pause"}]},
    "pause": {"frames": 30, "labels": [[2, "t1"]]}}})";
constexpr const char* kEndCues = R"({"mysound": {"endCues": [48, 96]},
    "mysound2": {"endCues": []}, "mysound3": {"endCues": []}})";

struct StoppingClip {
  const char* path;
  const char* how;
};
void PrintTo(const StoppingClip& c, std::ostream* os) {
  *os << c.path;
}

class SegmentEndSound : public testing::TestWithParam<StoppingClip> {};

TEST_P(SegmentEndSound, NothingOfTheNextLineSoundsBeforeItStarts) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 4);
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  content.write("clips.json", kTwoLines);
  content.write("tracks.json", kEndCues);
  content.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
      "clipFiles": ["clips.json"], "tables": {"tracks": "tracks.json"}})");
  auto course = content::loadCourse(content.dir());
  useDiskAudio(content.path("out.raw"));
  {
    platform::sdl::SdlPlatform platform(content.dir(), 24);
    ASSERT_FALSE(platform.output().silent());
    timeline::Stage stage(*course->root);
    course::Course wiring(stage, platform, *course);
    conversation::installTracks(wiring);
    stage.start();
    timeline::Clip& clip = *stage.find(GetParam().path);
    // Each tick the output takes all it was given, as a device that runs ahead of the app would.
    auto tick = [&] {
      platform.beforeTick();
      stage.tick();
      platform.followStage(stage);
      ASSERT_TRUE(drained(platform));
    };
    for (const char* line : {"s1", "s2"}) {
      clip.gotoAndPlay(line);
      platform.followStage(stage);
      for (int i = 0; i < 60 && clip.playing(); ++i)
        tick();
      ASSERT_FALSE(clip.playing()) << line << " ends on its stop frame";
      for (int i = 0; i < 24; ++i)  // the pause between the lines: nothing sounds
        tick();
    }
  }
  // Both lines, back to back once the silence is left out: every sample once, in order, from
  // the first line's start to the end of the second line's stop frame.
  const std::vector<float> out = heardFrames(content.path("out.raw"));
  const std::size_t heard = out.size() / 2;
  const std::size_t once = matching(out, 0, reference, kFrameSamples, 1);
  EXPECT_EQ(once, heard) << "after " << once << " frames, "
                         << (once > 47 * kFrameSamples ? "the next line's start sounded early"
                                                       : "the first line broke off");
  EXPECT_EQ(heard, 95 * kFrameSamples);
}

INSTANTIATE_TEST_SUITE_P(StopFrames, SegmentEndSound,
                         testing::Values(StoppingClip{"mysound", "EndCue"},
                                         StoppingClip{"word", "OwnStopFrame"}),
                         [](const testing::TestParamInfo<StoppingClip>& param) {
                           return std::string(param.param.how);
                         });

// The built course as a learner hears it under the one-second pace: lesson 1's line 4, the pause,
// line 5 (whose segment starts on the frame after line 4's end cue), up to the moment the pause
// after it starts line 6. The speech has stretches of exact silence, which the disk driver's
// own silence hides, so the recording is compared with them left out too.
TEST(SegmentEndSound, TheCoursesLines4And5AreHeardOnceEachUnderTheOneSecondPace) {
  const std::string assets = std::getenv("COURSE_ASSETS") ? std::getenv("COURSE_ASSETS") : "assets";
  auto course = content::loadCourse(assets);
  const std::vector<float> track = decodeOpus(assets + "/generated/mysound.opus");
  TempContent scratch;
  useDiskAudio(scratch.path("out.raw"));
  std::size_t from = 0, to = 0;
  {
    platform::sdl::SdlPlatform platform(assets, 24);
    ASSERT_FALSE(platform.output().silent());
    app::CourseApp app(*course, platform);
    app.start();
    timeline::Stage& stage = app.stage();
    auto tick = [&] {
      platform.beforeTick();
      stage.tick();
      platform.followStage(stage);
      ASSERT_TRUE(drained(platform));
    };
    while (stage.root()->playing())  // the opening, until the main screen is wired
      tick();
    stage.click(stage.at("clock"));
    for (int i = 0; i < 20 && stage.at("timerr").currentLabel() != "t1"; ++i)
      stage.click(stage.at("movieClip_5"));
    ASSERT_EQ(stage.at("timerr").currentLabel(), "t1");
    for (const char* name : {"mysound", "mysound2", "mysound3"})
      stage.at(name).stop();
    platform.followStage(stage);
    ASSERT_TRUE(drained(platform));

    const int line4 = *course->clip("mysound")->frameOfLabel("s4");
    const int line5End =
        app.course().tracks().endAfter("mysound", *course->clip("mysound")->frameOfLabel("s5"));
    from = static_cast<std::size_t>(line4 - 1) * kFrameSamples;
    to = static_cast<std::size_t>(line5End) * kFrameSamples;
    timeline::Clip& script = stage.at("txtcon");
    script.gotoAndStop(4);
    platform.followStage(stage);
    for (int i = 0; i < 2000 && script.currentFrame() < 6; ++i) {
      platform.beforeTick();
      stage.tick();
      if (script.currentFrame() == 6) stage.at("mysound").stop();  // line 6 is not listened to
      platform.followStage(stage);
      ASSERT_TRUE(drained(platform));
    }
    ASSERT_EQ(script.currentFrame(), 6) << "the pause after line 5 played the script on";
  }
  std::vector<float> expected;
  for (std::size_t f = from; f < to; ++f) {
    if (track[2 * f] != 0 || track[2 * f + 1] != 0)
      expected.insert(expected.end(), {track[2 * f], track[2 * f + 1]});
  }
  const std::vector<float> out = heardFrames(scratch.path("out.raw"));
  EXPECT_EQ(matching(out, 0, expected, 0, 1), expected.size() / 2);
  EXPECT_EQ(out.size(), expected.size()) << "nothing before, between or after the two lines";
}

}  // namespace
