// The microphone through SDL's disk driver, which reads a file as the captured sound: the
// samples arrive in order, only while a handler listens, scaled by the gain.
#include <gtest/gtest.h>

#include <fstream>

#include "disk_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"

namespace {

struct Listener {
  std::vector<float> heard;
  static void take(Listener& l, const std::vector<float>& samples, int) {
    l.heard.insert(l.heard.end(), samples.begin(), samples.end());
  }
};

TEST(Microphone, DeliversWhatItCapturesInOrderOnlyWhileAHandlerListens) {
  TempContent content;
  std::vector<float> ramp(20'000);
  for (std::size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = static_cast<float>(i + 1) * 4e-5f;
  {
    std::ofstream file(content.path("mic.raw"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(ramp.data()),
               static_cast<std::streamsize>(ramp.size() * sizeof(float)));
  }
  useDiskAudio(content.path("out.raw"), content.path("mic.raw"));
  platform::sdl::SdlPlatform platform(content.dir(), 24);
  platform::sdl::SdlMicrophone& mic = platform.sdlMicrophone();
  ASSERT_TRUE(mic.available());
  EXPECT_EQ(mic.permissionStatus(), platform::PermissionStatus::Granted);

  Listener listener;
  platform::Microphone::SampleHandler handler{&Listener::take, listener};
  auto listenUntil = [&](std::size_t samples) {
    for (int i = 0; i < 2000 && listener.heard.size() < samples; ++i) {
      platform.beforeTick();
      SDL_Delay(1);
    }
  };

  platform.beforeTick();
  EXPECT_FALSE(mic.capturing()) << "the microphone is live only while a recording runs";

  mic.addSampleHandler(handler);
  mic.addSampleHandler(handler);  // the same key: one handler
  EXPECT_TRUE(mic.capturing());
  listenUntil(ramp.size());
  ASSERT_GE(listener.heard.size(), ramp.size());
  EXPECT_EQ(std::vector<float>(listener.heard.begin(), listener.heard.begin() + 20'000), ramp);

  mic.removeSampleHandler(handler);
  EXPECT_FALSE(mic.capturing());
  std::size_t before = listener.heard.size();
  for (int i = 0; i < 10; ++i) {
    platform.beforeTick();
    SDL_Delay(1);
  }
  EXPECT_EQ(listener.heard.size(), before);

  // Gain 100 doubles the signal; opening again reads the file from its start.
  listener.heard.clear();
  mic.setGain(100);
  mic.addSampleHandler(handler);
  listenUntil(100);
  ASSERT_GE(listener.heard.size(), 100u);
  for (std::size_t i = 0; i < 100; ++i)
    EXPECT_FLOAT_EQ(listener.heard[i], 2 * ramp[i]);
}

}  // namespace
