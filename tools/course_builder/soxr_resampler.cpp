/*
 * Owns one libsoxr converter per object and runs a recording through it: the constructor creates
 * the handle, convert feeds the samples and drains the filter, and the destructor frees it. Moving
 * hands the handle over and leaves the source null. The free function resample builds a converter
 * for one recording and drops it afterwards. Errors from the library become BuildError.
 */
#include "soxr_resampler.h"

#include <soxr.h>

#include <cmath>
#include <string>
#include <utility>

#include "build_error.h"

namespace builder {

// The ratio is output over input and sizes the result in convert. If creation fails the
// constructor throws, and the destructor does not run.
SoxrResampler::SoxrResampler(double inputRate, double outputRate) : ratio_(outputRate / inputRate) {
  soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_error_t error = nullptr;
  handle_ = soxr_create(inputRate, outputRate, 1, &error, &io, &quality, nullptr);
  if (error || !handle_) {
    throw BuildError(std::string("soxr_create: ") + (error ? error : "no converter"));
  }
}

SoxrResampler::~SoxrResampler() {
  if (handle_) soxr_delete(handle_);
}

// The source must end up null, or both objects would delete the same handle.
SoxrResampler::SoxrResampler(SoxrResampler&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), ratio_(other.ratio_) {}

SoxrResampler& SoxrResampler::operator=(SoxrResampler&& other) noexcept {
  if (this != &other) {
    if (handle_) soxr_delete(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    ratio_ = other.ratio_;
  }
  return *this;
}

std::vector<float> SoxrResampler::convert(const std::vector<int16_t>& input) {
  // From 16000 to 48000 Hz the ratio is 3, so 100 samples should give 300, in a buffer of 1324.
  size_t expected = static_cast<size_t>(std::ceil(input.size() * ratio_));
  std::vector<float> output(expected + 1024);
  size_t used = 0, made = 0;
  soxr_error_t error =
      soxr_process(handle_, input.data(), input.size(), &used, output.data(), output.size(), &made);
  if (error) throw BuildError(std::string("soxr_process: ") + error);
  size_t total = made;
  // A null input flushes what the filter still holds.
  while (total < expected) {
    error = soxr_process(handle_, nullptr, 0, nullptr, output.data() + total, output.size() - total,
                         &made);
    if (error) throw BuildError(std::string("soxr_process (flush): ") + error);
    // Stops the loop when the filter has nothing left, even if the total is below the expected
    // length.
    if (made == 0) break;
    total += made;
  }
  // Drops the spare room and anything beyond the expected length; a shorter result keeps its true
  // size.
  output.resize(std::min(total, expected));
  return output;
}

std::vector<float> resample(const std::vector<int16_t>& input, double inputRate,
                            double outputRate) {
  SoxrResampler resampler(inputRate, outputRate);
  return resampler.convert(input);
}

}  // namespace builder
