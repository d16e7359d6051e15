// A clip's stream sound through SDL's disk driver: the written samples follow the playhead
// through a go-to, go quiet at a stop and scale with the global volume; the device sleeps
// while nothing sounds and wakes in time for the start of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "disk_audio.h"
#include "opus_fixture.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

constexpr std::size_t kFrameSamples = 2000;  // one 24 fps frame at 48 kHz

// Where in ref[from, to) the stretch of out starting at o fits best.
std::size_t bestFit(const std::vector<float>& out, std::size_t o, const std::vector<float>& ref,
                    std::size_t from, std::size_t to) {
  const std::size_t window = 2048;
  std::size_t best = from;
  double bestError = std::numeric_limits<double>::max();
  for (std::size_t r = from;
       r < to && 2 * (r + window) <= ref.size() && 2 * (o + window) <= out.size(); ++r) {
    double error = 0;
    for (std::size_t i = 0; i < 2 * window && error < bestError; ++i) {
      double d = out[2 * o + i] - ref[2 * r + i];
      error += d * d;
    }
    if (error < bestError) {
      bestError = error;
      best = r;
    }
  }
  return best;
}

// One clip that speaks tone.opus, six seconds of it, over its 144 frames.
constexpr const char* kTalkOverSixSeconds = R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "talk", "clip": "talk"}]},
    "talk": {"frames": 144, "sound": {"file": "tone.opus", "frames": 144}}}})";

// The app's loop over one stage on the SDL platform: after every tick and every change the
// platform follows the stage and the disk driver has written all it was given.
struct LoopOnDisk {
  LoopOnDisk(const TempContent& content, const content::CourseContent& course)
      : platform(content.dir(), 24), stage(*course.root) {
    stage.start();
  }
  void settle() {
    platform.followStage(stage);
    ASSERT_TRUE(drained(platform));
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      platform.beforeTick();
      stage.tick();
      settle();
    }
  }
  timeline::Clip& talk() { return *stage.find("talk"); }

  platform::sdl::SdlPlatform platform;
  timeline::Stage stage;
};

TEST(StreamSound, FollowsThePlayheadThroughAGoToAStopAndTheVolume) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 6);
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  auto course = content.course(kTalkOverSixSeconds);
  useDiskAudio(content.path("out.raw"));
  {
    platform::sdl::SdlPlatform platform(content.dir(), 24);
    ASSERT_FALSE(platform.output().silent());
    timeline::Stage stage(*course->root);
    stage.start();
    auto settle = [&] {
      platform.followStage(stage);
      ASSERT_TRUE(drained(platform));
    };
    auto ticks = [&](int n) {
      for (int i = 0; i < n; ++i) {
        platform.beforeTick();
        stage.tick();
        settle();
      }
    };
    settle();
    ticks(24);                            // frames 1 to 25: the first second
    stage.find("talk")->gotoAndPlay(97);  // four seconds in
    settle();
    ticks(24);
    platform.setGlobalSound({0.5, 0});
    ticks(12);
    stage.find("talk")->stop();
    settle();
    ticks(24);
  }
  const std::vector<float> out = heardFrames(content.path("out.raw"));

  // The first second as decoded straight, cut off within a frame or two of the go-to.
  std::size_t first = matching(out, 0, reference, 0, 1);
  EXPECT_GE(first, 24 * kFrameSamples);
  EXPECT_LE(first, 27 * kFrameSamples);

  // From the go-to on: frame 97, which starts 4 s in, within one frame.
  const std::size_t frame97 = 96 * kFrameSamples;
  std::size_t at =
      bestFit(out, first, reference, frame97 - 4 * kFrameSamples, frame97 + 4 * kFrameSamples);
  EXPECT_LE(at > frame97 ? at - frame97 : frame97 - at, kFrameSamples);
  std::size_t second = matching(out, first, reference, at, 1);
  EXPECT_GE(second, 24 * kFrameSamples) << "what follows the seek differs from a straight decode";

  // At half volume, half the level, until the stop.
  std::size_t third = matching(out, first + second, reference, at + second, 0.5f);
  EXPECT_GE(third, 11 * kFrameSamples);
  EXPECT_LE(third, 15 * kFrameSamples);

  // Nothing after the stop, though 24 more ticks ran.
  EXPECT_LE(out.size() / 2, first + second + third + 16);
}

// Held by a stop and played on, a clip speaks on from the frame it stood on: what it had
// decoded ahead while it spoke is dropped, nothing is heard while it is held, and after it the
// sound is the recording's own from that frame, as if it had never stopped.
TEST(StreamSound, AStopAndPlayOnResumesFromTheFrameItHeld) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 6);
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  auto course = content.course(kTalkOverSixSeconds);
  useDiskAudio(content.path("out.raw"));
  int heldOn = 0;
  {
    LoopOnDisk loop(content, *course);
    ASSERT_FALSE(loop.platform.output().silent());
    loop.settle();
    loop.ticks(24);
    loop.talk().stop();
    heldOn = loop.talk().currentFrame();
    loop.settle();
    loop.ticks(48);
    ASSERT_EQ(loop.talk().currentFrame(), heldOn);
    loop.talk().play();
    loop.settle();
    loop.ticks(24);
  }
  const std::vector<float> out = heardFrames(content.path("out.raw"));

  // The first second, cut off within a frame or two of the stop.
  std::size_t first = matching(out, 0, reference, 0, 1);
  EXPECT_GE(first, 24 * kFrameSamples);
  EXPECT_LE(first, 27 * kFrameSamples);

  // Then the recording from the frame it was held on, within a frame, and on from there.
  const std::size_t held = static_cast<std::size_t>(heldOn - 1) * kFrameSamples;
  std::size_t at =
      bestFit(out, first, reference, held - 4 * kFrameSamples, held + 4 * kFrameSamples);
  EXPECT_LE(at > held ? at - held : held - at, kFrameSamples);
  EXPECT_GE(matching(out, first, reference, at, 1), 23 * kFrameSamples);
  // The 48 held ticks added nothing: one second more of sound and no more.
  EXPECT_LE(out.size() / 2, first + 27 * kFrameSamples);
}

// Muted for a second and heard again, a clip speaks on as ever: nothing of the muted second is
// heard (the disk file keeps no silent frames), and the sound after it is the recording's own at
// the frame the playhead reached, so muting moves nothing on the timeline.
TEST(StreamSound, AMutedClipPlaysOnInSilence) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 6);
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  auto course = content.course(kTalkOverSixSeconds);
  useDiskAudio(content.path("out.raw"));
  int mutedOn = 0, heardAgainOn = 0;
  {
    LoopOnDisk loop(content, *course);
    loop.settle();
    loop.ticks(24);
    loop.talk().setSoundMuted(true);
    mutedOn = loop.talk().currentFrame();
    loop.settle();
    loop.ticks(24);
    loop.talk().setSoundMuted(false);
    heardAgainOn = loop.talk().currentFrame();
    loop.settle();
    loop.ticks(24);
  }
  ASSERT_EQ(heardAgainOn, mutedOn + 24);
  const std::vector<float> out = heardFrames(content.path("out.raw"));

  // The first second, cut off within a frame or two of the mute.
  std::size_t first = matching(out, 0, reference, 0, 1);
  EXPECT_GE(first, 24 * kFrameSamples);
  EXPECT_LE(first, 27 * kFrameSamples);
  // Then the recording from the frame the playhead had reached, within a frame.
  const std::size_t resumed = static_cast<std::size_t>(heardAgainOn - 1) * kFrameSamples;
  std::size_t at =
      bestFit(out, first, reference, resumed - 4 * kFrameSamples, resumed + 4 * kFrameSamples);
  EXPECT_LE(at > resumed ? at - resumed : resumed - at, kFrameSamples);
  std::size_t second = matching(out, first, reference, at, 1);
  EXPECT_GE(second, 23 * kFrameSamples);
  // Two seconds heard of the three played.
  EXPECT_LE(out.size() / 2, first + second + 16);
}

// A recording that fails to open when its clip first sounds (replaced after the content was
// checked) is told, stays silent and is not tried again; the other clip plays on, and the
// failed open leaks nothing (the sanitizer build checks).
TEST(StreamSound, ARecordingThatCannotBeOpenedIsSilentAndTheRestPlaysOn) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 2);
  writeRisingTone(content.path("broken.opus"), 2);
  auto course = content.course(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "a", "clip": "a"}, {"name": "b", "clip": "b"}]},
    "a": {"frames": 48, "sound": {"file": "tone.opus", "frames": 48}},
    "b": {"frames": 48, "sound": {"file": "broken.opus", "frames": 48}}}})");
  content.write("broken.opus", "OggS and then nothing an Opus reader can use");
  useDiskAudio(content.path("out.raw"));
  {
    platform::sdl::SdlPlatform platform(content.dir(), 24);
    timeline::Stage stage(*course->root);
    stage.start();
    platform.followStage(stage);
    ASSERT_TRUE(drained(platform));
    for (int i = 0; i < 24; ++i) {
      platform.beforeTick();
      stage.tick();
      platform.followStage(stage);
      ASSERT_TRUE(drained(platform));
    }
  }
  const std::vector<float> out = heardFrames(content.path("out.raw"));
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  EXPECT_GE(matching(out, 0, reference, 0, 1), 23 * kFrameSamples);
}

// A page fetches its sound after the first frame: a line asked for before its file is there
// waits, silent and with no voice, and once the file has arrived it is heard whole from its
// start rather than from wherever the playhead would have got to.
TEST(StreamSound, ALineWhoseFileIsStillArrivingStartsWholeOnceItHasArrived) {
  TempContent content;
  auto course = content.course(kTalkOverSixSeconds, content::SoundFiles::kArriveLater);
  useDiskAudio(content.path("out.raw"));
  std::vector<float> reference;
  {
    LoopOnDisk loop(content, *course);
    bool arrived = false;
    loop.stage.setSoundArriving(
        [&](const std::string& file) { return file == "tone.opus" && !arrived; });
    loop.settle();
    loop.ticks(12);
    EXPECT_EQ(loop.talk().currentFrame(), 1);
    EXPECT_EQ(loop.platform.streamSounds().voiceCount(), 0u);
    writeRisingTone(content.path("tone.opus"), 6);
    reference = decodeOpus(content.path("tone.opus"));
    arrived = true;
    loop.ticks(24);
    EXPECT_EQ(loop.platform.streamSounds().voiceCount(), 1u);
  }
  const std::vector<float> out = heardFrames(content.path("out.raw"));
  EXPECT_GE(matching(out, 0, reference, 0, 1), 23 * kFrameSamples);
}

// One clip that speaks tone.opus over its 72 frames when played, for the device's pause tests.
constexpr const char* kOneTalkingClip = R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "talk", "clip": "talk"}]},
    "talk": {"frames": 72, "autoPlay": false, "sound": {"file": "tone.opus", "frames": 72}}}})";

TEST(StreamSound, TheDevicePausesInSilenceAndResumesForTheWholeStartOfALine) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 3);
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  auto course = content.course(kOneTalkingClip);
  useDiskAudio(content.path("out.raw"));
  {
    platform::sdl::SdlPlatform platform(content.dir(), 24);
    ASSERT_FALSE(platform.output().silent());
    timeline::Stage stage(*course->root);
    stage.start();
    timeline::Clip& talk = *stage.find("talk");
    auto ticks = [&](int n) {
      for (int i = 0; i < n; ++i) {
        platform.beforeTick();
        stage.tick();
        platform.followStage(stage);
        ASSERT_TRUE(drained(platform));
      }
    };
    auto pausesWithin = [&](int tries) {
      for (int i = 0; i < tries && !platform.output().paused(); ++i) {
        SDL_Delay(1);
        platform.beforeTick();
      }
      return platform.output().paused();
    };
    platform.followStage(stage);
    EXPECT_TRUE(platform.output().paused()) << "nothing sounds yet";
    for (int line = 0; line < 2; ++line) {
      talk.gotoAndPlay(1);
      platform.followStage(stage);
      EXPECT_FALSE(platform.output().paused()) << "line " << line;
      ticks(24);
      talk.stop();
      platform.followStage(stage);
      EXPECT_TRUE(pausesWithin(2000)) << "after line " << line;
      SDL_Delay(30);  // the paused device's time passes without sound
    }
  }
  // Each time the line speaks from its very first sample, nothing cut off, nothing doubled.
  const std::vector<float> out = heardFrames(content.path("out.raw"));
  std::size_t first = matching(out, 0, reference, 0, 1);
  EXPECT_GE(first, 24 * kFrameSamples);
  EXPECT_LE(first, 27 * kFrameSamples);
  std::size_t second = matching(out, first, reference, 0, 1);
  EXPECT_GE(second, 24 * kFrameSamples);
  EXPECT_LE(out.size() / 2, first + second + 16);
}

TEST(StreamSound, LongerSilenceClosesTheDeviceAndTheNextLineOpensItForItsWholeStart) {
  TempContent content;
  writeRisingTone(content.path("tone.opus"), 3);
  const std::vector<float> reference = decodeOpus(content.path("tone.opus"));
  auto course = content.course(kOneTalkingClip);
  // The disk driver starts its file afresh when the device opens again: one file each time.
  useDiskAudio(content.path("before.raw"));
  {
    platform::sdl::SdlPlatform platform(content.dir(), 24);
    ASSERT_FALSE(platform.output().silent());
    timeline::Stage stage(*course->root);
    stage.start();
    timeline::Clip& talk = *stage.find("talk");
    auto speak = [&] {
      talk.gotoAndPlay(1);
      platform.followStage(stage);
      EXPECT_FALSE(platform.quiet()) << "a line is queued";
      for (int i = 0; i < 24; ++i) {
        platform.beforeTick();
        stage.tick();
        platform.followStage(stage);
        ASSERT_TRUE(drained(platform));
      }
      talk.stop();
      platform.followStage(stage);
    };
    speak();
    const std::uint64_t silentSince = SDL_GetTicks64();
    while (platform.output().deviceOpen() && SDL_GetTicks64() - silentSince < 10'000) {
      SDL_Delay(5);
      platform.beforeTick();
    }
    ASSERT_FALSE(platform.output().deviceOpen()) << "closed after a while of silence";
    EXPECT_TRUE(platform.quiet());
    EXPECT_GE(SDL_GetTicks64() - silentSince, platform::sdl::AudioOutput::kCloseAfterMs)
        << "not at once: pauses between lines keep it open";
    EXPECT_FALSE(platform.output().silent()) << "closed, not lost";
    setenv("SDL_DISKAUDIOFILE", content.path("after.raw").c_str(), 1);
    speak();
    EXPECT_TRUE(platform.output().deviceOpen());
  }
  for (const char* file : {"before.raw", "after.raw"}) {
    SCOPED_TRACE(file);
    const std::vector<float> out = heardFrames(content.path(file));
    std::size_t matched = matching(out, 0, reference, 0, 1);
    EXPECT_GE(matched, 24 * kFrameSamples) << "the line from its very first sample";
  }
}

}  // namespace
