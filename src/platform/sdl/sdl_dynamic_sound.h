#pragma once

#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/resampler.h"
#include "platform/sdl/sample_ring.h"

namespace platform::sdl {

// One playback of a dynamic sound: the frames its handlers give (44,100 Hz stereo) go through
// the resampler to the output's 48 kHz.
class SdlSoundChannel final : public SoundChannel {
 public:
  explicit SdlSoundChannel(AudioOutput& output);
  ~SdlSoundChannel() override;

  void stop() override;
  void addCompleteHandler(CompleteHandler handler) override;
  void removeCompleteHandler(const CompleteHandler& handler) override;

  bool playing() const { return !stopped_ && !completed_; }
  // Between ticks: asks for samples until the next tick and a little more are queued; once a
  // request comes back empty and all that was given has been played, reports completion.
  void serve(const std::vector<DynamicSound::SampleDataHandler>& handlers);

 private:
  void leaveOutput();

  AudioOutput& output_;
  // Both go once the playback is over, since a sound keeps its channels for the whole run.
  std::unique_ptr<Resampler> resampler_;
  std::unique_ptr<SampleRing> ring_;
  bool stopped_ = false;
  bool ended_ = false;
  bool completed_ = false;
  std::vector<float> staged_;  // resampled frames; those from stagedAt_ on are not in the ring yet
  std::size_t stagedAt_ = 0;
  std::vector<float> request_;
  std::vector<CompleteHandler> completeHandlers_;
};

class SdlDynamicSound final : public DynamicSound {
 public:
  explicit SdlDynamicSound(AudioOutput& output) : output_(output) {}

  void addSampleDataHandler(SampleDataHandler handler) override;
  void removeSampleDataHandler(const SampleDataHandler& handler) override;
  SoundChannel& play() override;

  void serve();
  // A playback still asks for samples or plays out what it was given.
  bool sounding() const;

 private:
  AudioOutput& output_;
  std::vector<SampleDataHandler> handlers_;
  std::vector<std::unique_ptr<SdlSoundChannel>> channels_;
};

}  // namespace platform::sdl
