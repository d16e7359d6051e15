#include "platform/sdl/slowed_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/sdl/speech_stretcher.h"
#include "timeline/stage.h"

namespace platform::sdl {

namespace {
// Stretched ahead of the listener: the wait until the next tick and the device's own buffer.
constexpr std::size_t kLeadFrames = 6144;
constexpr std::size_t kChunk = 1024;
}  // namespace

// One stretch being spoken: its decoder, the stretcher, and how far each has got.
struct SlowedVoice::Stretch {
  Stretch(const std::filesystem::path& file, std::int64_t from, std::int64_t frames, double speed)
      : source(file),
        stretcher(AudioOutput::kRate, speed),
        inputLeft(std::max<std::int64_t>(0, std::min(frames, source.lengthFrames() - from))),
        toDrop(stretcher.startDelay()) {
    source.seek(from);
    outputLeft = static_cast<std::int64_t>(std::llround(static_cast<double>(inputLeft) / speed));
  }

  // Stretched frames into `out` (mono), up to `want`; 0 once the stretch has all come out.
  std::size_t produce(std::vector<float>& out, std::size_t want) {
    out.clear();
    while (out.size() < want && outputLeft > 0) {
      int ready = stretcher.available();
      if (ready > 0) {
        std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(ready), kChunk);
        scratch.resize(n);
        n = stretcher.retrieve(scratch.data(), n);
        std::size_t skip = std::min<std::size_t>(n, toDrop);
        toDrop -= skip;
        std::size_t keep = std::min<std::size_t>(n - skip, static_cast<std::size_t>(outputLeft));
        out.insert(out.end(), scratch.begin() + static_cast<std::ptrdiff_t>(skip),
                   scratch.begin() + static_cast<std::ptrdiff_t>(skip + keep));
        outputLeft -= static_cast<std::int64_t>(keep);
        continue;
      }
      if (ready < 0 || finished) break;  // nothing more will come
      feed();
    }
    return out.size();
  }

  // The next block of the segment, mono, into the stretcher; the last one is marked final, and
  // silence follows it so that the stretcher's tail comes out whole.
  void feed() {
    std::size_t n = std::max<std::size_t>(stretcher.framesWanted(), 256);
    stereo.resize(n * 2);
    mono.assign(n, 0.0f);
    std::size_t got = 0;
    if (inputLeft > 0) {
      got =
          source.read(stereo.data(), std::min<std::size_t>(n, static_cast<std::size_t>(inputLeft)));
      for (std::size_t i = 0; i < got; ++i)
        mono[i] = stereo[2 * i];
      inputLeft -= static_cast<std::int64_t>(got);
      if (got == 0) inputLeft = 0;
    }
    bool last = inputLeft == 0 && got == 0;
    stretcher.process(mono.data(), last ? mono.size() : got, last);
    if (last) finished = true;
  }

  OpusStream source;
  SpeechStretcher stretcher;
  std::int64_t inputLeft;
  std::size_t toDrop;
  std::int64_t outputLeft = 0;
  bool finished = false;
  bool muted = false;  // spoken in silence, for as long
  std::vector<float> stereo, mono, scratch;
};

SlowedVoice::SlowedVoice(AudioOutput& output, std::filesystem::path contentFolder,
                         double framesPerSecond)
    : output_(output),
      folder_(std::move(contentFolder)),
      samplesPerFrame_(AudioOutput::kRate / framesPerSecond) {
  output_.addRing(ring_);
}

SlowedVoice::~SlowedVoice() {
  output_.removeRing(ring_);
}

void SlowedVoice::speak(const timeline::Clip& clip, int firstFrame, int endFrame, double speed) {
  silence();
  if (!clip.def().sound || endFrame <= firstFrame || speed <= 0) return;
  auto from = static_cast<std::int64_t>(std::llround((firstFrame - 1) * samplesPerFrame_));
  auto frames = static_cast<std::int64_t>(std::llround((endFrame - firstFrame) * samplesPerFrame_));
  try {
    stretch_ = std::make_unique<Stretch>(folder_ / clip.def().sound->file, from, frames, speed);
    stretch_->muted = clip.soundMuted();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "english-course: the slowed line cannot be played: %s\n", e.what());
    return;
  }
  speaking_ = true;
  fill();
}

void SlowedVoice::silence() {
  ring_.discardQueued();
  stretch_.reset();
  speaking_ = false;
}

void SlowedVoice::addCompleteHandler(CompleteHandler handler) {
  timeline::addByKey(completeHandlers_, std::move(handler));
}

void SlowedVoice::fill() {
  if (!stretch_) return;
  std::vector<float> mono;
  std::vector<float> stereo;
  // At most one lead's worth a call, so that one call never holds up the app thread for long.
  for (std::size_t made = 0;
       made < kLeadFrames && ring_.queuedFrames() < kLeadFrames && ring_.freeFrames() > kChunk;) {
    std::size_t n = stretch_->produce(mono, std::min(kChunk, ring_.freeFrames()));
    if (n == 0) {
      stretch_.reset();  // all of it is in the ring
      return;
    }
    stereo.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i)
      stereo[2 * i] = stereo[2 * i + 1] = stretch_->muted ? 0.0f : mono[i];
    made += ring_.write(stereo.data(), n);
  }
}

void SlowedVoice::serve() {
  if (!speaking_) return;
  fill();
  if (stretch_ || ring_.queuedFrames() > 0) return;
  speaking_ = false;
  auto list = completeHandlers_;
  for (const auto& h : list)
    timeline::Stage::guarded([&] { h(); });
}

std::vector<float> SlowedVoice::stretchWhole(const std::filesystem::path& file,
                                             double framesPerSecond, int firstFrame, int endFrame,
                                             double speed) {
  double spf = AudioOutput::kRate / framesPerSecond;
  Stretch stretch(file, static_cast<std::int64_t>(std::llround((firstFrame - 1) * spf)),
                  static_cast<std::int64_t>(std::llround((endFrame - firstFrame) * spf)), speed);
  std::vector<float> all, part;
  while (stretch.produce(part, 1 << 14) > 0)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace platform::sdl
