// The speech stretcher on desktops: Rubber Band.
#include <rubberband/RubberBandStretcher.h>

#include <vector>

#include "platform/sdl/speech_stretcher.h"

namespace platform::sdl {

namespace {
// Speech is one voice: the finer engine keeps its pitch and timbre clean, and its short window
// keeps the consonants crisp at three quarters of the speed.
constexpr RubberBand::RubberBandStretcher::Options kOptions =
    RubberBand::RubberBandStretcher::OptionProcessRealTime |
    RubberBand::RubberBandStretcher::OptionEngineFiner |
    RubberBand::RubberBandStretcher::OptionWindowShort;
}  // namespace

struct SpeechStretcher::Engine {
  Engine(int rate, double speed)
      : stretcher(static_cast<std::size_t>(rate), 1, kOptions, 1.0 / speed, 1.0) {}
  RubberBand::RubberBandStretcher stretcher;
};

SpeechStretcher::SpeechStretcher(int rate, double speed)
    : engine_(std::make_unique<Engine>(rate, speed)) {
  // The stretcher wants a lead-in of silence; its first output is then its start delay.
  std::vector<float> pad(engine_->stretcher.getPreferredStartPad(), 0.0f);
  const float* channels[] = {pad.data()};
  if (!pad.empty()) engine_->stretcher.process(channels, pad.size(), false);
}

SpeechStretcher::~SpeechStretcher() = default;

std::size_t SpeechStretcher::startDelay() const {
  return engine_->stretcher.getStartDelay();
}

std::size_t SpeechStretcher::framesWanted() const {
  return engine_->stretcher.getSamplesRequired();
}

void SpeechStretcher::process(const float* frames, std::size_t count, bool last) {
  const float* channels[] = {frames};
  engine_->stretcher.process(channels, count, last);
}

int SpeechStretcher::available() const {
  return engine_->stretcher.available();
}

std::size_t SpeechStretcher::retrieve(float* out, std::size_t count) {
  float* channels[] = {out};
  return engine_->stretcher.retrieve(channels, count);
}

}  // namespace platform::sdl
