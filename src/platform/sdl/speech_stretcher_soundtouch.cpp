// The speech stretcher in the browser: SoundTouch, whose source the archive serves and which
// builds for the browser as it is.
#include <SoundTouch.h>

#include "platform/sdl/speech_stretcher.h"

namespace platform::sdl {

namespace {
// Speech wants shorter pieces than music: 40 ms pieces, overlapped by 8 ms and matched over a
// 15 ms search, keep syllables whole without the echo of long pieces; the full search (no
// quick seek) costs little on one voice.
constexpr int kSequenceMs = 40;
constexpr int kSeekWindowMs = 15;
constexpr int kOverlapMs = 8;
constexpr std::size_t kBlock = 1024;
}  // namespace

struct SpeechStretcher::Engine {
  soundtouch::SoundTouch stretcher;
  bool flushed = false;
};

SpeechStretcher::SpeechStretcher(int rate, double speed) : engine_(std::make_unique<Engine>()) {
  soundtouch::SoundTouch& s = engine_->stretcher;
  s.setSampleRate(static_cast<unsigned>(rate));
  s.setChannels(1);
  s.setTempo(speed);
  s.setPitch(1.0);
  s.setRate(1.0);
  s.setSetting(SETTING_USE_QUICKSEEK, 0);
  s.setSetting(SETTING_SEQUENCE_MS, kSequenceMs);
  s.setSetting(SETTING_SEEKWINDOW_MS, kSeekWindowMs);
  s.setSetting(SETTING_OVERLAP_MS, kOverlapMs);
}

SpeechStretcher::~SpeechStretcher() = default;

// Its output starts with the speech itself.
std::size_t SpeechStretcher::startDelay() const {
  return 0;
}

std::size_t SpeechStretcher::framesWanted() const {
  return kBlock;
}

void SpeechStretcher::process(const float* frames, std::size_t count, bool last) {
  if (count > 0) engine_->stretcher.putSamples(frames, static_cast<unsigned>(count));
  if (last && !engine_->flushed) {
    // Pushes out what it still holds, padded with silence that the caller cuts off.
    engine_->stretcher.flush();
    engine_->flushed = true;
  }
}

int SpeechStretcher::available() const {
  auto ready = static_cast<int>(engine_->stretcher.numSamples());
  return ready == 0 && engine_->flushed ? -1 : ready;
}

std::size_t SpeechStretcher::retrieve(float* out, std::size_t count) {
  return engine_->stretcher.receiveSamples(out, static_cast<unsigned>(count));
}

}  // namespace platform::sdl
