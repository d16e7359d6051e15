/*
 * Plays sound that handlers produce on demand, with one channel for each play() call.
 * SdlDynamicSound::serve() passes its handlers to the channels, which ask them for stereo samples,
 * resample these into staged_ and move what fits into the ring registered with the output.
 * Stopping or completing gives up ring and resampler for good, so playing() must be checked before
 * either is used.
 */
#include "platform/sdl/sdl_dynamic_sound.h"

#include <algorithm>

#include "timeline/frame_rate.h"
#include "timeline/keyed_callback.h"
#include "timeline/stage.h"

namespace platform::sdl {

namespace {
constexpr double kSourceRate = 44'100;
// Queued ahead of the output: a tick's worth and the same lead the stream voices keep.
constexpr std::size_t kWantedFrames = AudioOutput::kRate / timeline::kFramesPerSecond + 3072;
}  // namespace

SdlSoundChannel::SdlSoundChannel(AudioOutput& output)
    : output_(output),
      resampler_(std::make_unique<Resampler>(kSourceRate, AudioOutput::kRate, 2)),
      ring_(std::make_unique<SampleRing>()) {
  output_.addRing(*ring_);
}

SdlSoundChannel::~SdlSoundChannel() {
  leaveOutput();
}

void SdlSoundChannel::leaveOutput() {
  // The output must drop the ring before it is freed. The check lets the destructor come here
  // again after stop() or completion has cleared it.
  if (ring_) output_.removeRing(*ring_);
  ring_.reset();
  resampler_.reset();
}

void SdlSoundChannel::stop() {
  if (!playing()) return;
  stopped_ = true;
  staged_.clear();
  stagedAt_ = 0;
  leaveOutput();
}

void SdlSoundChannel::addCompleteHandler(CompleteHandler handler) {
  timeline::addByKey(completeHandlers_, std::move(handler));
}

void SdlSoundChannel::removeCompleteHandler(const CompleteHandler& handler) {
  timeline::removeByKey(completeHandlers_, handler);
}

void SdlSoundChannel::serve(const std::vector<DynamicSound::SampleDataHandler>& handlers) {
  if (!playing()) return;
  // Samples are interleaved left and right, so 600 floats waiting in staged_ count as 300 frames.
  while (!ended_ && ring_->queuedFrames() + (staged_.size() - stagedAt_) / 2 < kWantedFrames) {
    request_.clear();
    SampleDataRequest request{request_};
    auto list = handlers;  // a handler may withdraw itself
    for (const auto& h : list)
      timeline::Stage::guarded([&] { h(request); });
    // By now stop() has reset ring_ and resampler_, so going on would use null pointers.
    if (stopped_) return;  // a handler stopped the channel
    // Less than one stereo frame ends the sound, as happens too when there are no handlers.
    if (request_.size() < 2) {
      ended_ = true;
      resampler_->finish(staged_);
      break;
    }
    resampler_->process(request_.data(), request_.size() / 2, staged_);
  }
  // The ring may take only part; the rest stays staged for the next call.
  stagedAt_ += 2 * ring_->write(staged_.data() + stagedAt_, (staged_.size() - stagedAt_) / 2);
  if (stagedAt_ == staged_.size()) {
    staged_.clear();
    stagedAt_ = 0;
  }
  if (ended_ && staged_.empty() && ring_->queuedFrames() == 0) {
    completed_ = true;
    leaveOutput();
    auto list = completeHandlers_;
    for (const auto& h : list)
      timeline::Stage::guarded([&] { h(); });
  }
}

void SdlDynamicSound::addSampleDataHandler(SampleDataHandler handler) {
  timeline::addByKey(handlers_, std::move(handler));
}

void SdlDynamicSound::removeSampleDataHandler(const SampleDataHandler& handler) {
  timeline::removeByKey(handlers_, handler);
}

SoundChannel& SdlDynamicSound::play() {
  channels_.push_back(std::make_unique<SdlSoundChannel>(output_));
  return *channels_.back();
}

void SdlDynamicSound::serve() {
  // By index: a handler may start another playback, which grows the list.
  for (std::size_t i = 0; i < channels_.size(); ++i)
    channels_[i]->serve(handlers_);
}

bool SdlDynamicSound::sounding() const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [](const auto& channel) { return channel->playing(); });
}

}  // namespace platform::sdl
