// The dynamic sound: requests between ticks while samples remain, 44.1 kHz frames resampled to
// the 48 kHz output with nothing lost at the end, then one completion report.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "disk_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"

namespace {

// Answers each request with up to 8192 frames of its buffer, then with nothing.
struct Feeder {
  // Interleaved stereo: next counts floats, two to a frame, while answers counts frames.
  std::vector<float> source;
  std::size_t next = 0;
  std::vector<int> answers;
  int completions = 0;

  static void answer(Feeder& f, platform::SampleDataRequest& request, int) {
    // With 20,000 frames the answers are 8192, 8192, the 3616 left, and then 0, which adds nothing
    // to the request.
    std::size_t frames = std::min<std::size_t>(8192, (f.source.size() - f.next) / 2);
    request.data.insert(request.data.end(), f.source.begin() + static_cast<std::ptrdiff_t>(f.next),
                        f.source.begin() + static_cast<std::ptrdiff_t>(f.next + 2 * frames));
    f.next += 2 * frames;
    f.answers.push_back(static_cast<int>(frames));
  }
  static void completed(Feeder& f, int) { ++f.completions; }
};

// A 441 Hz tone at 44.1 kHz, the right channel the left turned over.
std::vector<float> tone(std::size_t frames) {
  // One period is 100 frames. With the channels opposite, mixing them together would cancel the
  // tone and copying one to both would break the sign check.
  std::vector<float> v(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    v[2 * i] = static_cast<float>(
        0.5 * std::sin(2 * std::numbers::pi * 441 * static_cast<double>(i) / 44'100));
    v[2 * i + 1] = -v[2 * i];
  }
  return v;
}

class DynamicSoundTest : public ::testing::Test {
 protected:
  DynamicSoundTest() {
    // Comes before the platform is made, since SDL takes its audio driver from the environment.
    useDiskAudio(content_.path("out.raw"));
    platform_ = std::make_unique<platform::sdl::SdlPlatform>(content_.dir(), 24);
    feeder_.source = tone(20'000);
    sound_ = &platform_->newDynamicSound();
    sound_->addSampleDataHandler({&Feeder::answer, feeder_});
  }
  // Draining after each pass means the next one starts with no frames pending, however fast the
  // machine runs.
  void betweenTicks(int n) {
    for (int i = 0; i < n; ++i) {
      platform_->beforeTick();
      ASSERT_TRUE(drained(*platform_));
    }
  }

  // Declared before the platform and so destroyed after it: the folder outlives the output written
  // into it.
  TempContent content_;
  std::unique_ptr<platform::sdl::SdlPlatform> platform_;
  Feeder feeder_;
  platform::DynamicSound* sound_ = nullptr;
};

TEST_F(DynamicSoundTest, PlaysEverythingItWasGivenThenReportsCompletionOnce) {
  platform::SoundChannel& channel = sound_->play();
  channel.addCompleteHandler({&Feeder::completed, feeder_});
  // The bound turns a completion that never comes into a failed check instead of a hang.
  for (int i = 0; i < 100 && feeder_.completions == 0; ++i)
    betweenTicks(1);
  // More passes after the end would show a second completion or a further request.
  betweenTicks(10);
  EXPECT_EQ(feeder_.answers, (std::vector<int>{8192, 8192, 3616, 0}));
  EXPECT_EQ(feeder_.completions, 1);
  platform_.reset();  // closes the output

  const std::vector<float> out = heardFrames(content_.path("out.raw"));
  // About 21,769 frames at the output rate.
  const double expected = 20'000.0 * 48'000 / 44'100;
  EXPECT_NEAR(static_cast<double>(out.size() / 2), expected, 40) << "the tail was lost or padded";
  double sum = 0;
  // Leaves out 1000 frames at each end, where the resampler starts and runs out; the divisor below
  // drops the same 2000.
  for (std::size_t i = 1000; i + 1000 < out.size() / 2; ++i) {
    sum += out[2 * i] * out[2 * i];
    EXPECT_NEAR(out[2 * i + 1], -out[2 * i], 1e-3);
  }
  // A sine of amplitude 0.5 has a root mean square of about 0.354, so this shows that resampling
  // keeps the volume.
  EXPECT_NEAR(std::sqrt(sum / static_cast<double>(out.size() / 2 - 2000)),
              0.5 / std::numbers::sqrt2, 0.01);
}

TEST_F(DynamicSoundTest, AStoppedChannelAsksForNothingMoreAndNeverCompletes) {
  platform::SoundChannel& channel = sound_->play();
  channel.addCompleteHandler({&Feeder::completed, feeder_});
  betweenTicks(1);
  ASSERT_EQ(feeder_.answers.size(), 1u);
  channel.stop();
  // 11,808 frames are still unread, so the lack of requests comes from the stop and not from an
  // empty source.
  betweenTicks(20);
  EXPECT_EQ(feeder_.answers.size(), 1u);
  EXPECT_EQ(feeder_.completions, 0);
}

}  // namespace
