// The slowed voice where the build has no time stretcher (a browser build whose archive served
// none): a slowed repeat ends at once, unheard, and says why once.
#include <cstdio>
#include <utility>

#include "platform/sdl/slowed_voice.h"
#include "timeline/stage.h"

namespace platform::sdl {

struct SlowedVoice::Stretch {};

SlowedVoice::SlowedVoice(AudioOutput& output, std::filesystem::path contentFolder,
                         double framesPerSecond)
    : output_(output),
      folder_(std::move(contentFolder)),
      samplesPerFrame_(AudioOutput::kRate / framesPerSecond) {}

SlowedVoice::~SlowedVoice() = default;

void SlowedVoice::speak(const timeline::Clip&, int, int, double) {
  static bool said = false;
  if (!said) {
    std::fprintf(stderr, "english-course: this build has no time stretcher; no slowed repeat\n");
    said = true;
  }
  speaking_ = true;  // the next serve() reports it heard
}

void SlowedVoice::silence() {
  speaking_ = false;
}

void SlowedVoice::addCompleteHandler(CompleteHandler handler) {
  completeHandlers_.push_back(std::move(handler));
}

void SlowedVoice::serve() {
  if (!speaking_) return;
  speaking_ = false;
  auto list = completeHandlers_;
  for (const auto& h : list)
    timeline::Stage::guarded([&] { h(); });
}

void SlowedVoice::fill() {}

}  // namespace platform::sdl
