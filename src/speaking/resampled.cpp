/*
 * Resamples a whole recording in one soxr call, float in and float out.
 */
#include "speaking/resampled.h"

#include <soxr.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace speaking {

std::vector<float> resampled(const std::vector<float>& samples, int fromRate, int toRate) {
  if (samples.empty() || fromRate <= 0 || toRate <= 0) return {};
  if (fromRate == toRate) return samples;
  // Rounded up with 16 to spare: 480 samples from 48000 to 44100 need 441, so 457 are allotted.
  std::vector<float> out(size_t(std::ceil(double(samples.size()) * toRate / fromRate)) + 16);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  size_t done = 0;
  // With no io spec given, soxr takes and gives floats.
  soxr_error_t error = soxr_oneshot(fromRate, toRate, 1, samples.data(), samples.size(), nullptr,
                                    out.data(), out.size(), &done, nullptr, &quality, nullptr);
  if (error) throw std::runtime_error(std::string("soxr_oneshot: ") + error);
  out.resize(done);
  return out;
}

}  // namespace speaking
