#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/background_jobs.h"
#include "timeline/clip.h"
#include "timeline/keyed_callback.h"

namespace platform {

// What the course's logic asks of the device. The headless back end records it for tests and
// scenarios; the SDL back end does it for real. Every call and every callback happens on the
// app's one thread; callbacks run between ticks (background jobs do their work elsewhere).

struct SoundTransform {
  double volume = 1;  // 0 silent .. 1 full
  double pan = 0;     // -1 left .. 1 right
};

enum class PermissionStatus { Granted, Denied, Unknown };

// The default microphone: mono 32-bit float samples.
class Microphone {
 public:
  using SampleHandler = timeline::KeyedCallback<const std::vector<float>&>;
  virtual ~Microphone() = default;

  virtual bool available() const = 0;  // a capture device can be had
  virtual PermissionStatus permissionStatus() const = 0;
  // Asks the user; the answer comes later (or at once where the system needs no asking).
  virtual void requestPermission() = 0;

  virtual void setSilenceLevel(double level) = 0;  // 0..100, 0: everything counts as sound
  virtual void setGain(double gain) = 0;           // 0..100, 50 passes the signal unchanged
  virtual void setRate(int kiloHertz) = 0;         // 44 means 44,100 samples per second

  // Capture runs while at least one handler is registered. Same key: added once.
  virtual void addSampleHandler(SampleHandler handler) = 0;
  virtual void removeSampleHandler(const SampleHandler& handler) = 0;
  // The device is open and what it hears arrives. False after a handler was added when the
  // device refused to open, so the caller can tell a failed start from a quiet one.
  virtual bool capturing() const = 0;
};

// Frames of two floats (left, right) at 44,100 frames per second, appended to `data`.
struct SampleDataRequest {
  std::vector<float>& data;
  int framesWritten() const { return static_cast<int>(data.size() / 2); }
};

class SoundChannel {
 public:
  using CompleteHandler = timeline::KeyedCallback<>;
  virtual ~SoundChannel() = default;
  virtual void stop() = 0;
  virtual void addCompleteHandler(CompleteHandler handler) = 0;
  virtual void removeCompleteHandler(const CompleteHandler& handler) = 0;
};

// A sound that asks for its samples as it plays. When a request is answered with no frames the
// sound has run out: the output plays what it was given, then the channel reports completion.
class DynamicSound {
 public:
  using SampleDataHandler = timeline::KeyedCallback<SampleDataRequest&>;
  virtual ~DynamicSound() = default;
  virtual void addSampleDataHandler(SampleDataHandler handler) = 0;
  virtual void removeSampleDataHandler(const SampleDataHandler& handler) = 0;
  // Starts a playback; the channel lives as long as the sound.
  virtual SoundChannel& play() = 0;
};

// A stretch of the recording laid on a clip's frames, spoken again at another speed with its
// pitch kept, through a voice of its own: no clip's playhead moves while it speaks. One stretch
// at a time; a new one replaces the last. A clip muted when its stretch starts is spoken in
// silence, taking as long as ever, as the clip itself plays on muted.
class SlowedSpeech {
 public:
  using CompleteHandler = timeline::KeyedCallback<>;
  virtual ~SlowedSpeech() = default;
  // Frames [firstFrame, endFrame) of the stream sound of clips of `clip`'s definition, at
  // `speed` (0.75: three quarters of the speed, a third longer).
  virtual void speak(const timeline::Clip& clip, int firstFrame, int endFrame, double speed) = 0;
  // Stops it at once; no completion is reported for it.
  virtual void silence() = 0;
  virtual bool speaking() const = 0;
  // Reported between ticks once a stretch has been heard to its end. Same key: added once.
  virtual void addCompleteHandler(CompleteHandler handler) = 0;
};

// The small state the app keeps between runs (where the learner left off), as one text.
class StateStore {
 public:
  virtual ~StateStore() = default;
  // Anything bigger is not a text this app kept, wherever it is kept.
  static constexpr std::uintmax_t kLargestKept = 64 * 1024;
  // What the last run kept; nothing when none was kept, or when what was kept cannot be used
  // (said once on standard error).
  virtual std::optional<std::string> read() = 0;
  // Replaces what is kept, whole or not at all; a failure is said once and loses nothing else.
  virtual void write(const std::string& text) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Display and lifecycle.
  virtual void setInteractiveFullScreen() = 0;
  virtual void keepAwake() = 0;
  virtual void alignTopLeft() = 0;
  virtual void scaleExactFit() = 0;
  // After a key-down on the stage: the back key was pressed and its default action cancelled.
  virtual void backKeyCancelled() = 0;
  virtual void exit(int code) = 0;

  virtual void openUrl(const std::string& address) = 0;
  virtual void debugLog(const std::string& line) = 0;

  // The app-wide sound setting that governs every sound.
  virtual void setGlobalSound(SoundTransform transform) = 0;
  virtual SoundTransform globalSound() const = 0;

  virtual Microphone& microphone() = 0;
  // A new, silent dynamic sound, owned by the platform for the rest of the run.
  virtual DynamicSound& newDynamicSound() = 0;
  virtual SlowedSpeech& slowedSpeech() = 0;
  virtual StateStore& stateStore() = 0;
  // The learner's reviews, lines heard and quiz answers, kept beside the place in the same way.
  virtual StateStore& reviewStore() = 0;
  // Work too long for a tick, delivered between ticks.
  virtual BackgroundJobs& backgroundJobs() = 0;
  // The time of day in seconds since 1970, for the review's schedule.
  virtual std::int64_t now() const = 0;
};

}  // namespace platform
