#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/opus_stream.h"
#include "platform/sdl/sample_ring.h"

namespace platform::sdl {

// The slowed voice: a stretch of a track decoded from its own Opus file (the track's clip is not
// touched) and run through a time stretcher that keeps the pitch, a little ahead of the
// listener on the app thread between ticks, into a ring of its own beside the stream voices.
class SlowedVoice final : public SlowedSpeech {
 public:
  SlowedVoice(AudioOutput& output, std::filesystem::path contentFolder, double framesPerSecond);
  ~SlowedVoice() override;
  SlowedVoice(const SlowedVoice&) = delete;
  SlowedVoice& operator=(const SlowedVoice&) = delete;

  void speak(const timeline::Clip& clip, int firstFrame, int endFrame, double speed) override;
  void silence() override;
  bool speaking() const override { return speaking_; }
  void addCompleteHandler(CompleteHandler handler) override;

  // Between ticks: stretches what the ring will need next, and reports a stretch that has been
  // heard to its end.
  void serve();

  // The whole stretch at once, for measuring: frames [firstFrame, endFrame) of `file` at
  // `speed`, mono at 48 kHz.
  static std::vector<float> stretchWhole(const std::filesystem::path& file, double framesPerSecond,
                                         int firstFrame, int endFrame, double speed);

 private:
  struct Stretch;
  void fill();

  AudioOutput& output_;
  std::filesystem::path folder_;
  double samplesPerFrame_;
  SampleRing ring_;
  std::unique_ptr<Stretch> stretch_;
  bool speaking_ = false;
  std::vector<CompleteHandler> completeHandlers_;
};

}  // namespace platform::sdl
