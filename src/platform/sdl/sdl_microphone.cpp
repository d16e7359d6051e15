#include "platform/sdl/sdl_microphone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "timeline/keyed_callback.h"
#include "timeline/stage.h"

#if defined(__EMSCRIPTEN__)
#include "platform/web/browser_hooks.h"
#include "platform/web/microphone_permission.h"
#include "platform/web/sound_rest.h"
#endif

namespace platform::sdl {

SdlMicrophone::SdlMicrophone(bool audioUp) {
  available_ = audioUp && SDL_GetNumAudioDevices(1) > 0;
#if defined(__ANDROID__)
  // The system asks the user; until then nothing is known.
  permission_ = PermissionStatus::Unknown;
#elif defined(__EMSCRIPTEN__)
  web::watchMicrophonePermission();
#endif
}

PermissionStatus SdlMicrophone::permissionStatus() const {
#if defined(__EMSCRIPTEN__)
  // The browser's last answer, which arrives between ticks.
  return web::microphonePermission();
#else
  return permission_;
#endif
}

void SdlMicrophone::requestPermission() {
#if defined(__ANDROID__)
  permission_ = SDL_AndroidRequestPermission("android.permission.RECORD_AUDIO")
                    ? PermissionStatus::Granted
                    : PermissionStatus::Denied;
#elif defined(__EMSCRIPTEN__)
  web::requestMicrophonePermission();
#else
  // Desktop systems grant the microphone without asking.
  permission_ = PermissionStatus::Granted;
#endif
}

void SdlMicrophone::setRate(int kiloHertz) {
  // The rates a microphone offers, by the kilohertz figure they go by.
  switch (kiloHertz) {
    case 5:
      rate_ = 5'512;
      break;
    case 8:
      rate_ = 8'000;
      break;
    case 11:
      rate_ = 11'025;
      break;
    case 16:
      rate_ = 16'000;
      break;
    case 22:
      rate_ = 22'050;
      break;
    case 48:
      rate_ = 48'000;
      break;
    default:
      rate_ = 44'100;
      break;
  }
}

void SdlMicrophone::addSampleHandler(SampleHandler handler) {
  if (timeline::addByKey(handlers_, std::move(handler)) && handlers_.size() == 1) openDevice();
}

void SdlMicrophone::removeSampleHandler(const SampleHandler& handler) {
  if (timeline::removeByKey(handlers_, handler) && handlers_.empty()) device_.reset();
}

void SdlMicrophone::openDevice() {
  if (!available_ || permissionStatus() == PermissionStatus::Denied) return;
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  // No callback: SDL queues what it captures and deliver() takes it on the app thread.
  SDL_AudioSpec got{};
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0);
  if (id == 0) {
    std::fprintf(
        stderr,
        "english-course: the microphone cannot be opened (SDL_OpenAudioDevice failed: %s)\n",
        SDL_GetError());
    available_ = false;
    return;
  }
  device_ = AudioDeviceHandle(id);
  SDL_PauseAudioDevice(id, 0);
#if defined(__EMSCRIPTEN__)
  web::wakeSound();  // the microphone's samples come through the page's sound
#endif
}

void SdlMicrophone::deliver() {
  if (!device_) return;
  Uint32 bytes = SDL_GetQueuedAudioSize(device_.get());
  if (bytes < sizeof(float)) return;
  block_.resize(bytes / sizeof(float));
  Uint32 got = SDL_DequeueAudio(device_.get(), block_.data(),
                                static_cast<Uint32>(block_.size() * sizeof(float)));
  block_.resize(got / sizeof(float));
  if (block_.empty()) return;
#if defined(__EMSCRIPTEN__)
  web::noteMicrophoneBlock(block_.data(), block_.size());
#endif
  // Gain 50 passes the signal unchanged; the result is held to the float range.
  const float multiplier = static_cast<float>(gain_ / 50.0);
  float peak = 0;
  for (float& s : block_) {
    s = std::clamp(s * multiplier, -1.0f, 1.0f);
    peak = std::max(peak, std::fabs(s));
  }
  // A block quieter than the silence level (0..100 of full scale) counts as no sound.
  if (silenceLevel_ > 0 && peak * 100 < silenceLevel_) return;
  auto list = handlers_;
  for (const auto& h : list)
    timeline::Stage::guarded([&] { h(block_); });
}

}  // namespace platform::sdl
