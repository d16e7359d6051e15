// A clip's stream sound through SDL's disk driver: the written samples follow the playhead
// through a go-to, go quiet at a stop and scale with the global volume; the device sleeps
// while nothing sounds and wakes in time for the start of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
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

// Each test's content folder, the tone its clips speak decoded straight for comparison, and the
// app's loop over it with the mix going to a file through SDL's disk driver.
class StreamSound : public ::testing::Test {
 protected:
  // Loads the clips over a rising tone of `toneSeconds` in tone.opus (0: the test writes it
  // later) and sends the mix to `output`.
  void load(const char* clips, int toneSeconds,
            content::SoundFiles sound = content::SoundFiles::kPresent,
            const char* output = "out.raw") {
    if (toneSeconds > 0) toneFor(toneSeconds);
    course = content.course(clips, sound);
    useDiskAudio(content.path(output));
  }
  void toneFor(int seconds) {
    writeRisingTone(content.path("tone.opus"), seconds);
    reference = decodeOpus(content.path("tone.opus"));
  }
  LoopOnDisk& start() { return running.emplace(content, *course); }
  // What the driver wrote to `file`, read once the device has closed.
  std::vector<float> heard(const char* file = "out.raw") {
    running.reset();
    return heardFrames(content.path(file));
  }

  TempContent content;
  std::vector<float> reference;
  std::unique_ptr<content::CourseContent> course;
  std::optional<LoopOnDisk> running;
};

TEST_F(StreamSound, FollowsThePlayheadThroughAGoToAStopAndTheVolume) {
  load(kTalkOverSixSeconds, 6);
  LoopOnDisk& loop = start();
  ASSERT_FALSE(loop.platform.output().silent());
  loop.settle();
  loop.ticks(24);               // frames 1 to 25: the first second
  loop.talk().gotoAndPlay(97);  // four seconds in
  loop.settle();
  loop.ticks(24);
  loop.platform.setGlobalSound({0.5, 0});
  loop.ticks(12);
  loop.talk().stop();
  loop.settle();
  loop.ticks(24);
  const std::vector<float> out = heard();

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
TEST_F(StreamSound, AStopAndPlayOnResumesFromTheFrameItHeld) {
  load(kTalkOverSixSeconds, 6);
  LoopOnDisk& loop = start();
  ASSERT_FALSE(loop.platform.output().silent());
  loop.settle();
  loop.ticks(24);
  loop.talk().stop();
  const int heldOn = loop.talk().currentFrame();
  loop.settle();
  loop.ticks(48);
  ASSERT_EQ(loop.talk().currentFrame(), heldOn);
  loop.talk().play();
  loop.settle();
  loop.ticks(24);
  const std::vector<float> out = heard();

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
TEST_F(StreamSound, AMutedClipPlaysOnInSilence) {
  load(kTalkOverSixSeconds, 6);
  LoopOnDisk& loop = start();
  loop.settle();
  loop.ticks(24);
  loop.talk().setSoundMuted(true);
  const int mutedOn = loop.talk().currentFrame();
  loop.settle();
  loop.ticks(24);
  loop.talk().setSoundMuted(false);
  const int heardAgainOn = loop.talk().currentFrame();
  loop.settle();
  loop.ticks(24);
  ASSERT_EQ(heardAgainOn, mutedOn + 24);
  const std::vector<float> out = heard();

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
TEST_F(StreamSound, ARecordingThatCannotBeOpenedIsSilentAndTheRestPlaysOn) {
  writeRisingTone(content.path("broken.opus"), 2);
  load(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "a", "clip": "a"}, {"name": "b", "clip": "b"}]},
    "a": {"frames": 48, "sound": {"file": "tone.opus", "frames": 48}},
    "b": {"frames": 48, "sound": {"file": "broken.opus", "frames": 48}}}})",
       2);
  content.write("broken.opus", "OggS and then nothing an Opus reader can use");
  LoopOnDisk& loop = start();
  loop.settle();
  loop.ticks(24);
  const std::vector<float> out = heard();
  EXPECT_GE(matching(out, 0, reference, 0, 1), 23 * kFrameSamples);
}

// A page fetches its sound after the first frame: a line asked for before its file is there
// waits, silent and with no voice, and once the file has arrived it is heard whole from its
// start rather than from wherever the playhead would have got to.
TEST_F(StreamSound, ALineWhoseFileIsStillArrivingStartsWholeOnceItHasArrived) {
  load(kTalkOverSixSeconds, 0, content::SoundFiles::kArriveLater);
  LoopOnDisk& loop = start();
  bool arrived = false;
  loop.stage.setSoundArriving(
      [&](const std::string& file) { return file == "tone.opus" && !arrived; });
  loop.settle();
  loop.ticks(12);
  EXPECT_EQ(loop.talk().currentFrame(), 1);
  EXPECT_EQ(loop.platform.streamSounds().voiceCount(), 0u);
  toneFor(6);
  arrived = true;
  loop.ticks(24);
  EXPECT_EQ(loop.platform.streamSounds().voiceCount(), 1u);
  const std::vector<float> out = heard();
  EXPECT_GE(matching(out, 0, reference, 0, 1), 23 * kFrameSamples);
}

// One clip that speaks tone.opus over its 72 frames when played, for the device's pause tests.
constexpr const char* kOneTalkingClip = R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "talk", "clip": "talk"}]},
    "talk": {"frames": 72, "autoPlay": false, "sound": {"file": "tone.opus", "frames": 72}}}})";

TEST_F(StreamSound, TheDevicePausesInSilenceAndResumesForTheWholeStartOfALine) {
  load(kOneTalkingClip, 3);
  LoopOnDisk& loop = start();
  platform::sdl::SdlPlatform& platform = loop.platform;
  ASSERT_FALSE(platform.output().silent());
  auto pausesWithin = [&](int tries) {
    for (int i = 0; i < tries && !platform.output().paused(); ++i) {
      SDL_Delay(1);
      platform.beforeTick();
    }
    return platform.output().paused();
  };
  platform.followStage(loop.stage);
  EXPECT_TRUE(platform.output().paused()) << "nothing sounds yet";
  for (int line = 0; line < 2; ++line) {
    loop.talk().gotoAndPlay(1);
    platform.followStage(loop.stage);
    EXPECT_FALSE(platform.output().paused()) << "line " << line;
    loop.ticks(24);
    loop.talk().stop();
    platform.followStage(loop.stage);
    EXPECT_TRUE(pausesWithin(2000)) << "after line " << line;
    SDL_Delay(30);  // the paused device's time passes without sound
  }
  // Each time the line speaks from its very first sample, nothing cut off, nothing doubled.
  const std::vector<float> out = heard();
  std::size_t first = matching(out, 0, reference, 0, 1);
  EXPECT_GE(first, 24 * kFrameSamples);
  EXPECT_LE(first, 27 * kFrameSamples);
  std::size_t second = matching(out, first, reference, 0, 1);
  EXPECT_GE(second, 24 * kFrameSamples);
  EXPECT_LE(out.size() / 2, first + second + 16);
}

TEST_F(StreamSound, LongerSilenceClosesTheDeviceAndTheNextLineOpensItForItsWholeStart) {
  // The disk driver starts its file afresh when the device opens again: one file each time.
  load(kOneTalkingClip, 3, content::SoundFiles::kPresent, "before.raw");
  LoopOnDisk& loop = start();
  platform::sdl::SdlPlatform& platform = loop.platform;
  ASSERT_FALSE(platform.output().silent());
  auto speak = [&] {
    loop.talk().gotoAndPlay(1);
    platform.followStage(loop.stage);
    EXPECT_FALSE(platform.quiet()) << "a line is queued";
    loop.ticks(24);
    loop.talk().stop();
    platform.followStage(loop.stage);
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
  for (const char* file : {"before.raw", "after.raw"}) {
    SCOPED_TRACE(file);
    const std::vector<float> out = heard(file);
    std::size_t matched = matching(out, 0, reference, 0, 1);
    EXPECT_GE(matched, 24 * kFrameSamples) << "the line from its very first sample";
  }
}

}  // namespace
