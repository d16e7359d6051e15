#pragma once

#include <cstdint>
#include <vector>

struct soxr;

namespace builder {

// A libsoxr converter from 16-bit mono at one rate to float mono at another. Move-only.
class SoxrResampler {
 public:
  SoxrResampler(double inputRate, double outputRate);
  ~SoxrResampler();
  SoxrResampler(SoxrResampler&& other) noexcept;
  SoxrResampler& operator=(SoxrResampler&& other) noexcept;
  SoxrResampler(const SoxrResampler&) = delete;
  SoxrResampler& operator=(const SoxrResampler&) = delete;

  // Converts a whole recording, the converter's delay flushed out at the end.
  std::vector<float> convert(const std::vector<int16_t>& input);

 private:
  soxr* handle_ = nullptr;
  double ratio_ = 1;
};

// Converts a recording in one call, with a converter of its own.
std::vector<float> resample(const std::vector<int16_t>& input, double inputRate, double outputRate);

}  // namespace builder
