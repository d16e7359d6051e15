// The slowed voice through SDL's disk driver: a line at three quarters of its speed lasts a third
// longer, keeps its pitch, plays at the global volume, and falls silent at once when silenced.
#include <gtest/gtest.h>
#include <opus/opusenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "disk_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

constexpr double kRate = 48'000;
constexpr double kPitch = 180;   // Hz, a low voice
constexpr double kLead = 0.5;    // s of silence before and after the voiced stretch
constexpr double kVoiced = 2.5;  // s

// A voiced sound like a vowel held with three syllable swells: a fundamental and its harmonics.
void writeVoice(const std::filesystem::path& file) {
  std::vector<float> pcm(static_cast<std::size_t>((2 * kLead + kVoiced) * kRate), 0.0f);
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    double t = static_cast<double>(i) / kRate - kLead;
    if (t < 0 || t >= kVoiced) continue;
    double swell = 0.55 + 0.45 * std::sin(std::numbers::pi * 3 * t / kVoiced);
    double v = 0;
    for (int h = 1; h <= 6; ++h)
      v += std::sin(2 * std::numbers::pi * kPitch * h * t) / h;
    pcm[i] = static_cast<float>(0.25 * swell * v);
  }
  OggOpusComments* comments = ope_comments_create();
  int error = 0;
  OggOpusEnc* enc = ope_encoder_create_file(file.c_str(), comments, 48'000, 1, 0, &error);
  ASSERT_NE(enc, nullptr) << ope_strerror(error);
  ope_encoder_ctl(enc, OPUS_SET_BITRATE(64'000));
  ope_encoder_write_float(enc, pcm.data(), static_cast<int>(pcm.size()));
  ope_encoder_drain(enc);
  ope_encoder_destroy(enc);
  ope_comments_destroy(comments);
}

// The left channel of what the device was given; the disk driver runs far faster than the app
// thread, so the silence it fills in between ticks is left out.
std::vector<float> heardLeft(const std::filesystem::path& raw) {
  std::vector<float> frames = heardFrames(raw);
  std::vector<float> left;
  for (std::size_t i = 0; i < frames.size(); i += 2)
    left.push_back(frames[i]);
  return left;
}

// First and last sample of the 10 ms windows that rise above a tenth of the loudest one.
std::pair<std::size_t, std::size_t> voicedSpan(const std::vector<float>& s) {
  const std::size_t w = 480;
  std::vector<double> rms;
  for (std::size_t at = 0; at + w <= s.size(); at += w) {
    double e = 0;
    for (std::size_t i = at; i < at + w; ++i)
      e += s[i] * s[i];
    rms.push_back(std::sqrt(e / w));
  }
  double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
  std::size_t first = rms.size(), last = 0;
  for (std::size_t i = 0; i < rms.size(); ++i) {
    if (rms[i] > loudest / 10) {
      first = std::min(first, i);
      last = i;
    }
  }
  return {first * w, (last + 1) * w};
}

// The fundamental of 4096 samples from `at`: the first lag whose normalised autocorrelation comes
// within 10% of the best, between 80 and 400 Hz, refined between its neighbours.
double pitchAt(const std::vector<float>& s, std::size_t at) {
  const std::size_t n = 4096;
  auto corr = [&](std::size_t lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      xy += s[i] * s[i + lag];
      xx += s[i] * s[i];
      yy += s[i + lag] * s[i + lag];
    }
    return xy / std::sqrt(xx * yy + 1e-12);
  };
  const std::size_t lo = static_cast<std::size_t>(kRate / 400),
                    hi = static_cast<std::size_t>(kRate / 80);
  std::vector<double> c(hi + 2);
  double best = 0;
  for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag)
    best = std::max(best, c[lag] = corr(lag));
  for (std::size_t lag = lo; lag <= hi; ++lag) {
    if (c[lag] >= 0.9 * best && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1]) {
      double d = 0.5 * (c[lag - 1] - c[lag + 1]) / (c[lag - 1] - 2 * c[lag] + c[lag + 1]);
      return kRate / (static_cast<double>(lag) + d);
    }
  }
  return 0;
}

double peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s)
    p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

struct Heard {
  std::vector<float> left;
  int completions = 0;
  int ticksSpoken = 0;
};

// Speaks frames [first, end) of the clip's recording at `speed` until it is over, or for
// `ticks` ticks and then silences it; the clip muted first when `muted`.
Heard speak(double speed, double volume, int ticksBeforeSilence = -1, bool muted = false) {
  TempContent content;
  writeVoice(content.path("voice.opus"));
  auto course = content.course(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "talk", "clip": "talk"}]},
    "talk": {"frames": 84, "autoPlay": false, "sound": {"file": "voice.opus", "frames": 84}}}})");
  useDiskAudio(content.path("out.raw"));
  Heard heard;
  {
    platform::sdl::SdlPlatform platform(content.dir(), 24);
    EXPECT_FALSE(platform.output().silent());
    timeline::Stage stage(*course->root);
    stage.start();
    platform.setGlobalSound({volume, 0});
    platform::SlowedSpeech& slowed = platform.slowedSpeech();
    auto count = [](Heard& h, int) { ++h.completions; };
    slowed.addCompleteHandler(platform::SlowedSpeech::CompleteHandler(+count, heard));
    stage.find("talk")->setSoundMuted(muted);
    slowed.speak(*stage.find("talk"), 1, 85, speed);
    for (int tick = 0; tick < 24 * 20 && (slowed.speaking() || tick < 2); ++tick) {
      if (tick == ticksBeforeSilence) slowed.silence();
      platform.beforeTick();
      stage.tick();
      platform.followStage(stage);
      EXPECT_TRUE(drained(platform));
      heard.ticksSpoken += slowed.speaking();
      EXPECT_EQ(stage.find("talk")->currentFrame(), 1) << "the clip's own playhead moved";
    }
    platform.beforeTick();
  }
  heard.left = heardLeft(content.path("out.raw"));
  return heard;
}

// Decoded from the recording and stretched by the slowed voice's own stretcher.
TEST(SlowedSpeech, AtThreeQuartersSpeedALineLastsAThirdLongerWithItsPitchKept) {
  TempContent content;
  writeVoice(content.path("voice.opus"));
  for (double speed : {0.75, 1.0}) {
    std::vector<float> out =
        platform::sdl::SlowedVoice::stretchWhole(content.path("voice.opus"), 24, 1, 85, speed);
    EXPECT_NEAR(static_cast<double>(out.size()) / kRate, (2 * kLead + kVoiced) / speed, 0.01);
    auto [first, last] = voicedSpan(out);
    double seconds = static_cast<double>(last - first) / kRate;
    EXPECT_NEAR(seconds, kVoiced / speed, 0.03 * kVoiced / speed) << "speed " << speed;
    for (double part : {0.2, 0.5, 0.8}) {
      auto at = first + static_cast<std::size_t>(part * static_cast<double>(last - first - 8192));
      EXPECT_NEAR(pitchAt(out, at), kPitch, 0.02 * kPitch) << "speed " << speed << " at " << part;
    }
  }
}

// Through the device: heard once to its end at the global volume, or cut off by silence().
TEST(SlowedSpeech, PlaysAtTheGlobalVolumeAndFallsSilentWhenSilenced) {
  Heard full = speak(0.75, 1);
  EXPECT_EQ(full.completions, 1);
  auto [first, last] = voicedSpan(full.left);
  EXPECT_NEAR(static_cast<double>(last - first) / kRate, kVoiced / 0.75, 0.1);
  Heard half = speak(0.75, 0.5);
  EXPECT_NEAR(peak(half.left) / peak(full.left), 0.5, 0.05);

  // The disk driver takes all that is queued at every tick, so a few ticks are a good part of
  // the line; silenced after them, the rest is never heard.
  Heard cut = speak(0.75, 1, 8);
  EXPECT_EQ(cut.completions, 0);
  EXPECT_GT(cut.left.size(), full.left.size() / 8);
  EXPECT_LT(cut.left.size(), full.left.size() / 2) << "sound went on after silence()";
}

// A muted clip's stretch is spoken in silence, for as long as it is heard when not muted.
TEST(SlowedSpeech, AMutedClipsStretchIsSilentForAsLong) {
  Heard heard = speak(0.75, 1);
  Heard muted = speak(0.75, 1, -1, true);
  EXPECT_EQ(muted.completions, 1);
  EXPECT_NEAR(muted.ticksSpoken, heard.ticksSpoken,
              2);  // the disk driver takes what it will per tick
  EXPECT_GT(peak(heard.left), 0.1);
  EXPECT_EQ(peak(muted.left), 0.0);
}

}  // namespace
