/*
 * Converts interleaved float frames by running them through one soxr stream, each pass writing to
 * a fixed scratch buffer whose yield is then appended to the caller's vector. process() may be
 * called chunk after chunk; finish() ends the input, so it comes after the last of them.
 */
#include "platform/sdl/resampler.h"

#include <soxr.h>

#include <string>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

void Resampler::Free::operator()(soxr* s) const {
  soxr_delete(s);
}

Resampler::Resampler(double inputRate, double outputRate, unsigned channels) : channels_(channels) {
  soxr_error_t error = nullptr;
  soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  // One thread: the app thread does this between ticks and must not wait on others.
  soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_.reset(soxr_create(inputRate, outputRate, channels, &error, &io, &quality, &runtime));
  if (error || !soxr_)
    throw LibraryError(std::string("soxr_create failed: ") + (error ? error : "no resampler"));
  // Room for 16384 frames: 32768 floats in stereo. Dividing the size by channels_ gives soxr its
  // limit in frames again.
  chunk_.resize(16384 * channels_);
}

Resampler::~Resampler() = default;
Resampler::Resampler(Resampler&&) noexcept = default;
Resampler& Resampler::operator=(Resampler&&) noexcept = default;

void Resampler::process(const float* in, std::size_t frames, std::vector<float>& out) {
  while (frames > 0) {
    std::size_t used = 0, made = 0;
    soxr_error_t error = soxr_process(soxr_.get(), in, frames, &used, chunk_.data(),
                                      chunk_.size() / channels_, &made);
    if (error) throw LibraryError(std::string("soxr_process failed: ") + error);
    out.insert(out.end(), chunk_.begin(),
               chunk_.begin() + static_cast<std::ptrdiff_t>(made * channels_));
    in += used * channels_;
    // soxr may take less than it was offered, for instance when the scratch buffer fills, so the
    // rest is offered again.
    frames -= used;
    // Without this exit, a pass that neither takes input nor makes output would repeat for ever.
    if (used == 0 && made == 0) break;
  }
}

void Resampler::finish(std::vector<float>& out) {
  for (;;) {
    std::size_t made = 0;
    // A null input tells soxr that the input has ended; it then hands out its tail a buffer at a
    // time until it makes 0 frames.
    soxr_error_t error = soxr_process(soxr_.get(), nullptr, 0, nullptr, chunk_.data(),
                                      chunk_.size() / channels_, &made);
    if (error) throw LibraryError(std::string("soxr_process (flush) failed: ") + error);
    if (made == 0) break;
    out.insert(out.end(), chunk_.begin(),
               chunk_.begin() + static_cast<std::ptrdiff_t>(made * channels_));
  }
}

}  // namespace platform::sdl
