// The recorder on the real SDL path: SDL's disk driver reads a file as the microphone and
// writes the mix to another. What the learner records plays back, resampled to the output's
// 48 kHz, sample by sample on both channels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>

#include "app/course_app.h"
#include "disk_audio.h"
#include "platform/sdl/resampler.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"

namespace {

// Hears what the recorder hears: the same deliveries, from the moment it starts to listen.
struct Listener {
  std::vector<float> heard;
  static void take(Listener& l, const std::vector<float>& samples, int) {
    l.heard.insert(l.heard.end(), samples.begin(), samples.end());
  }
};

// A voice-like test signal that never touches zero, so that silence in the output file can be
// told from sound.
std::vector<float> microphoneSignal(std::size_t samples) {
  std::vector<float> v(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    double t = static_cast<double>(i) / 44'100;
    v[i] = static_cast<float>(0.4 + 0.2 * std::sin(2 * std::numbers::pi * 220 * t) +
                              0.1 * std::sin(2 * std::numbers::pi * 1'337 * t));
  }
  return v;
}

class RecorderOnDiskAudio : public ::testing::Test {
 protected:
  // Without the microphone's file the driver lists a capture device that will not open, as a
  // microphone that is busy or was unplugged.
  explicit RecorderOnDiskAudio(bool microphoneFile = true) {
    if (microphoneFile) {
      const std::vector<float> signal = microphoneSignal(30'000);
      std::ofstream file(dir_.path("mic.raw"), std::ios::binary);
      file.write(reinterpret_cast<const char*>(signal.data()),
                 static_cast<std::streamsize>(signal.size() * sizeof(float)));
    }
    useDiskAudio(dir_.path("out.raw"), dir_.path("mic.raw"));
    const char* assets = std::getenv("COURSE_ASSETS");
    content_ = content::loadCourse(assets ? assets : "assets");
    platform_ =
        std::make_unique<platform::sdl::SdlPlatform>(content_->folder, content_->framesPerSecond);
    app_ = std::make_unique<app::CourseApp>(*content_, *platform_);
    app_->start();
  }

  timeline::Stage& stage() { return app_->stage(); }
  void tick() {
    platform_->beforeTick();
    stage().tick();
    platform_->followStage(stage());
  }
  void click(const char* path) { stage().click(stage().at(path)); }
  int frameOf(const char* path) { return stage().at(path).currentFrame(); }
  // The start-up frames, then the record control and the panel's opening frames.
  void openPanel() {
    for (int i = 0; i < 203; ++i)
      tick();
    click("record");
    for (int i = 0; i < 16; ++i)
      tick();
  }
  // Ends the run: the output file is complete once the device is closed.
  void closeDevice() {
    app_.reset();
    platform_.reset();
  }

  TempContent dir_;
  std::unique_ptr<content::CourseContent> content_;
  std::unique_ptr<platform::sdl::SdlPlatform> platform_;
  std::unique_ptr<app::CourseApp> app_;
};

TEST_F(RecorderOnDiskAudio, WhatIsRecordedPlaysBackOnBothChannels) {
  platform::sdl::SdlMicrophone& mic = platform_->sdlMicrophone();
  ASSERT_TRUE(mic.available());
  openPanel();
  ASSERT_EQ(frameOf("Recordd"), 18);
  EXPECT_FALSE(stage().at("Recordd/mic_none").visible());

  click("Recordd/rec_btn");
  EXPECT_TRUE(mic.capturing());
  Listener listener;
  platform::Microphone::SampleHandler listening{&Listener::take, listener};
  mic.addSampleHandler(listening);
  for (int i = 0; i < 2000 && listener.heard.size() < 30'000; ++i) {
    tick();
    SDL_Delay(1);
  }
  ASSERT_GE(listener.heard.size(), 30'000u) << "the microphone file was not heard";
  EXPECT_EQ(std::vector<float>(listener.heard.begin(), listener.heard.begin() + 30'000),
            microphoneSignal(30'000));
  mic.removeSampleHandler(listening);
  click("Recordd/rec_btn");
  EXPECT_FALSE(mic.capturing()) << "the microphone stays open after the recording";

  click("Recordd/play_btn");
  for (int i = 0; i < 5000 && frameOf("Recordd/play_lab") == 2; ++i) {
    tick();
    SDL_Delay(1);
  }
  ASSERT_EQ(frameOf("Recordd/play_lab"), 1) << "the playback never completed";
  ASSERT_TRUE(drained(*platform_));
  closeDevice();

  // What the output should have played: each recorded sample on both channels, at 48 kHz.
  std::vector<float> stereo;
  for (float s : listener.heard)
    stereo.insert(stereo.end(), {s, s});
  std::vector<float> expected;
  platform::sdl::Resampler resampler(44'100, platform::sdl::AudioOutput::kRate, 2);
  resampler.process(stereo.data(), stereo.size() / 2, expected);
  resampler.finish(expected);
  // The signal and the filter's ringing after it; the recorded silence beyond is not told apart
  // from the driver's own.
  std::size_t sounding = 0;
  for (std::size_t f = 0; f < expected.size() / 2; ++f) {
    if (std::fabs(expected[2 * f]) > 1e-3f) sounding = f + 1;
  }
  EXPECT_NEAR(static_cast<double>(sounding), 30'000.0 * 48'000 / 44'100, 100);

  const std::vector<float> out = heardFrames(dir_.path("out.raw"));
  ASSERT_GE(out.size() / 2, sounding);
  std::size_t differing = 0;
  for (std::size_t f = 0; f < sounding; ++f) {
    if (std::fabs(out[2 * f] - expected[2 * f]) > 1e-5f ||
        std::fabs(out[2 * f + 1] - expected[2 * f]) > 1e-5f)
      ++differing;
  }
  EXPECT_EQ(differing, 0u) << "of " << sounding << " frames";
}

class RecorderWithAMicrophoneThatWillNotOpen : public RecorderOnDiskAudio {
 protected:
  RecorderWithAMicrophoneThatWillNotOpen() : RecorderOnDiskAudio(false) {}
};

// The record press finds out: the panel says there is no microphone at once and shows no
// recording, rather than count the seconds of a recording that hears nothing.
TEST_F(RecorderWithAMicrophoneThatWillNotOpen, RecordPressShowsTheNoMicrophoneLine) {
  openPanel();
  ASSERT_EQ(frameOf("Recordd"), 18);
  ASSERT_FALSE(stage().at("Recordd/mic_none").visible()) << "a capture device is listed";

  click("Recordd/rec_btn");
  EXPECT_FALSE(platform_->sdlMicrophone().capturing());
  EXPECT_TRUE(stage().at("Recordd/mic_none").visible());
  EXPECT_EQ(frameOf("Recordd/mic_none/why"), 1) << "the line says none can be used";
  EXPECT_EQ(frameOf("Recordd/rec_lab"), 1);
  EXPECT_EQ(frameOf("Recordd/rec_mesg"), 1);
  for (int i = 0; i < 48; ++i)
    tick();
  EXPECT_EQ(frameOf("Recordd/rec_mesg"), 1) << "no recording's timer runs";
  EXPECT_FALSE(stage().at("Recordd/play_btn").visible());
}

}  // namespace
