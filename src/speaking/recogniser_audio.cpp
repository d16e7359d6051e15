/*
 * Converts a whole recording in one soxr call, going from float to 16-bit and to
 * WordAligner::kRate together.
 */
#include "speaking/recogniser_audio.h"

#include <soxr.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "speaking/word_aligner.h"

namespace speaking {

std::vector<int16_t> toRecogniserAudio(const std::vector<float>& samples, int rate) {
  if (samples.empty() || rate <= 0) return {};
  // Room for the expected length, rounded up, and 16 spare: 441 samples at 44100 need 160, so 176
  // are allotted.
  std::vector<int16_t> out(size_t(std::ceil(double(samples.size()) * WordAligner::kRate / rate)) +
                           16);
  soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  size_t done = 0;
  soxr_error_t error = soxr_oneshot(rate, WordAligner::kRate, 1, samples.data(), samples.size(),
                                    nullptr, out.data(), out.size(), &done, &io, &quality, nullptr);
  if (error) throw std::runtime_error(std::string("soxr_oneshot: ") + error);
  // Cuts the spare room down to what soxr wrote.
  out.resize(done);
  return out;
}

}  // namespace speaking
