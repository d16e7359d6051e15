#include "platform/sdl/audio_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include "platform/web/browser_hooks.h"
#include "platform/web/sound_rest.h"
#endif

namespace platform::sdl {

AudioOutput::AudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr,
                 "english-course: no sound (SDL_InitSubSystem(audio) failed: %s); running silent\n",
                 SDL_GetError());
    return;
  }
  subsystemUp_ = true;
  openDevice();
}

bool AudioOutput::openDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // 43 ms a period: the voices keep more than that queued, and half the wake-ups of 1024.
  want.samples = 2048;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts when the hardware wants another format.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (id == 0) {
    std::fprintf(
        stderr,
        "english-course: no sound device (SDL_OpenAudioDevice failed: %s); running silent\n",
        SDL_GetError());
    return false;
  }
  device_ = AudioDeviceHandle(id);  // opened paused
  paused_ = true;
  callbackIdle_.store(true, std::memory_order_relaxed);
  pausedAt_ = SDL_GetTicks64();
  return true;
}

AudioOutput::~AudioOutput() {
  device_.reset();
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::addRing(SampleRing& ring) {
  if (device_) SDL_LockAudioDevice(device_.get());
  rings_.push_back(&ring);
  if (device_) SDL_UnlockAudioDevice(device_.get());
}

void AudioOutput::removeRing(SampleRing& ring) {
  if (device_) SDL_LockAudioDevice(device_.get());
  std::erase(rings_, &ring);
  if (device_) SDL_UnlockAudioDevice(device_.get());
}

void AudioOutput::setVolume(double volume, double pan) {
  float v = static_cast<float>(std::clamp(volume, 0.0, 1.0));
  float p = static_cast<float>(std::clamp(pan, -1.0, 1.0));
  leftGain_.store(v * (p > 0 ? 1 - p : 1), std::memory_order_relaxed);
  rightGain_.store(v * (p < 0 ? 1 + p : 1), std::memory_order_relaxed);
}

std::size_t AudioOutput::pendingFrames() const {
  // The ring list changes only on this thread, so reading it here needs no lock.
  std::size_t frames = 0;
  for (const SampleRing* ring : rings_)
    frames += ring->queuedFrames();
  return frames;
}

void AudioOutput::pump() {
  if (!silent()) return;
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (silentClock_ == 0) silentClock_ = now;
  double seconds =
      static_cast<double>(now - silentClock_) / static_cast<double>(SDL_GetPerformanceFrequency());
  auto frames = static_cast<std::size_t>(seconds * kRate);
  if (frames == 0) return;
  silentClock_ += static_cast<std::uint64_t>(static_cast<double>(frames) / kRate *
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
  // After a long stall there is no point playing out more than a ring holds.
  frames = std::min<std::size_t>(frames, 1 << 16);
  scratch_.assign(frames * 2, 0.0f);
  mixNext(scratch_.data(), frames);
}

void AudioOutput::settle() {
  if (silent()) return;
  if (pendingFrames() > 0) {
    if (!device_ && !reopen()) return;
    if (paused_) {
#if defined(__EMSCRIPTEN__)
      platform::web::wakeSound();
#endif
      callbackIdle_.store(false, std::memory_order_relaxed);
      SDL_PauseAudioDevice(device_.get(), 0);
      paused_ = false;
    }
  } else if (device_ && !paused_ && callbackIdle_.load(std::memory_order_acquire)) {
    // What the device still holds plays out; after it comes only silence.
    SDL_PauseAudioDevice(device_.get(), 1);
    paused_ = true;
    pausedAt_ = SDL_GetTicks64();
  } else if (device_ && paused_ && SDL_GetTicks64() - pausedAt_ >= kCloseAfterMs) {
    closeForRest();
  }
}

void AudioOutput::closeForRest() {
#if defined(__EMSCRIPTEN__)
  // A page may open sound only in answer to a gesture, so there the device stays open and the
  // page's sound is suspended instead (again after a gesture woke it).
  platform::web::restSound();
#else
  // A paused device still runs its thread, handing silence to the system; a closed one costs
  // nothing.
  device_.reset();
  closedForRest_ = true;
#endif
}

bool AudioOutput::reopen() {
  closedForRest_ = false;
  // The voices' rings hold their sound from its first frame, so a line starts whole however
  // long the opening takes; with no device the silent clock plays them out instead.
  return openDevice();
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  auto& output = *static_cast<AudioOutput*>(self);
  output.callbackIdle_.store(output.mixNext(out, frames) == 0, std::memory_order_release);
#if defined(__EMSCRIPTEN__)
  platform::web::noteAudioBlock(out, frames * 2);
#endif
}

std::size_t AudioOutput::mixNext(float* out, std::size_t frames) {
  float left = leftGain_.load(std::memory_order_relaxed);
  float right = rightGain_.load(std::memory_order_relaxed);
  std::size_t mixed = 0;
  for (SampleRing* ring : rings_)
    mixed = std::max(mixed, ring->mixInto(out, frames, left, right));
  return mixed;
}

}  // namespace platform::sdl
