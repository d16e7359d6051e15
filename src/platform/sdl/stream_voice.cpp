#include "platform/sdl/stream_voice.h"

#include <algorithm>
#include <cmath>

#include "timeline/stage.h"

namespace platform::sdl {

namespace {
// Decoded beyond the end of the frame on show, to cover the wait until the next tick and the
// device's own buffer; never beyond the clip's next stop.
constexpr std::int64_t kLeadFrames = 3072;
}  // namespace

StreamVoice::StreamVoice(AudioOutput& output, const std::filesystem::path& file,
                         double framesPerSecond)
    : output_(output), stream_(file), samplesPerFrame_(AudioOutput::kRate / framesPerSecond) {
  buffer_.resize(4096 * 2);
  output_.addRing(ring_);
}

StreamVoice::~StreamVoice() {
  output_.removeRing(ring_);
}

void StreamVoice::restartAt(std::int64_t frame) {
  ring_.discardQueued();
  stream_.seek(frame);
  sounding_ = true;
}

void StreamVoice::follow(const timeline::Clip& clip) {
  if (!timeline::Stage::soundHeard(clip)) {
    if (sounding_) ring_.discardQueued();
    sounding_ = false;
    return;
  }
  // Frame f plays from (f - 1) / fps seconds.
  const int frame = clip.currentFrame();
  const auto frameStart = static_cast<std::int64_t>(std::llround((frame - 1) * samplesPerFrame_));
  const auto frameEnd = static_cast<std::int64_t>(std::llround(frame * samplesPerFrame_));
  const auto oneFrame = static_cast<std::int64_t>(samplesPerFrame_);
  // Where the listener is now: what was decoded, less what still waits in the ring.
  const std::int64_t heardAt = stream_.position() - static_cast<std::int64_t>(ring_.queuedFrames());
  // A stall of the app thread or a drifting device clock shows as the heard position leaving
  // the frame on show by more than a frame; that is mended like a jump.
  bool lost = heardAt < frameStart - oneFrame || heardAt > frameEnd + oneFrame;
  // What was queued under the other setting is dropped, so that the change is heard at once.
  if (!sounding_ || clip.jumpCount() != jumpCount_ || frame < clipFrame_ || lost ||
      clip.soundMuted() != muted_)
    restartAt(frameStart);
  jumpCount_ = clip.jumpCount();
  muted_ = clip.soundMuted();
  clipFrame_ = frame;

  std::int64_t target = std::min(frameEnd + kLeadFrames, stream_.lengthFrames());
  // Nothing past the frame on which the clip will stop: once the device has taken a sample it
  // plays it, and what follows that frame belongs to the next line, not to this one.
  if (int stop = clip.nextStopFrame())
    target = std::min(target, static_cast<std::int64_t>(std::llround(stop * samplesPerFrame_)));
  while (stream_.position() < target) {
    auto want = static_cast<std::size_t>(std::min<std::int64_t>(
        {target - stream_.position(), static_cast<std::int64_t>(ring_.freeFrames()),
         static_cast<std::int64_t>(buffer_.size() / 2)}));
    if (want == 0) break;
    std::size_t got = stream_.read(buffer_.data(), want);
    if (got == 0) break;
    // A muted clip still reads its stream, so that the heard position keeps to the playhead.
    if (muted_) std::fill(buffer_.begin(), buffer_.begin() + long(got * 2), 0.0f);
    ring_.write(buffer_.data(), got);
  }
}

}  // namespace platform::sdl
