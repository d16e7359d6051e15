#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/sample_ring.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// The one playback device: 48 kHz float stereo. Its callback adds up the rings of every voice,
// times the global volume and pan; it takes no lock but the device's own, which the app thread
// holds only to add or drop a ring. While nothing sounds the device is paused, so that silence
// costs no mixing, and after a while of silence it is closed, so that it costs nothing at all;
// the voices queue their sound ahead of the playhead, so it is open and resumed before a sound
// is due. With no device the rings are drained by the wall clock
// instead, so sounds still end and report completion on a machine with no sound card.
class AudioOutput {
 public:
  static constexpr int kRate = 48'000;
  // Silence this long closes the device: longer than the pauses between lines.
  static constexpr std::uint64_t kCloseAfterMs = 2'000;

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // No device could be had: sound is played out by the wall clock.
  bool silent() const { return !device_ && !closedForRest_; }
  // Open, possibly paused; a device closed after silence opens again with the next sound.
  bool deviceOpen() const { return static_cast<bool>(device_); }
  // The audio subsystem came up (the microphone needs it too), whether or not a device opened.
  bool subsystemUp() const { return subsystemUp_; }

  void addRing(SampleRing& ring);
  void removeRing(SampleRing& ring);
  void setVolume(double volume, double pan);

  // Frames given to the voices that the output has not taken yet.
  std::size_t pendingFrames() const;

  // Between ticks: with no device, plays out the wall-clock time since the last call.
  void pump();
  // After the voices were given sound: opens and resumes the device when any is queued, pauses
  // it once the callback has played out all there was, and closes it after kCloseAfterMs of
  // that.
  void settle();
  bool paused() const { return paused_; }

  // Adds the next `frames` of every voice into `out`: the callback's work. Only the callback
  // may call it while a device is open; with none, the silent clock (and a benchmark) does.
  // Returns the most frames any voice gave.
  std::size_t mixNext(float* out, std::size_t frames);

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  bool openDevice();
  bool reopen();
  void closeForRest();

  bool subsystemUp_ = false;
  AudioDeviceHandle device_;
  std::vector<SampleRing*> rings_;  // read by the callback under the device lock
  std::atomic<float> leftGain_{1};
  std::atomic<float> rightGain_{1};
  std::atomic<bool> callbackIdle_{true};  // the last callback found nothing to play
  bool paused_ = true;
  bool closedForRest_ = false;
  std::uint64_t pausedAt_ = 0;     // SDL_GetTicks64 when the device was last paused
  std::uint64_t silentClock_ = 0;  // performance counter at the last silent pump
  std::vector<float> scratch_;
};

}  // namespace platform::sdl
