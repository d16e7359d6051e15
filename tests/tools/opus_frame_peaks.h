#pragma once

#include <opus/opusfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Hands every sample of a mono 48 kHz Ogg Opus file to `each`, in order.
template <typename Each>
void forEachOpusSample(const std::string& file, Each each) {
  int error = 0;
  std::unique_ptr<OggOpusFile, decltype(&op_free)> opus(op_open_file(file.c_str(), &error),
                                                        &op_free);
  if (!opus) throw std::runtime_error("op_open_file " + file + ": error " + std::to_string(error));
  std::vector<float> buffer(5760 * 2);
  for (;;) {
    int n = op_read_float(opus.get(), buffer.data(), int(buffer.size()), nullptr);
    if (n < 0) throw std::runtime_error("op_read_float " + file + ": error " + std::to_string(n));
    if (n == 0) break;
    for (int i = 0; i < n; ++i)
      each(buffer[i]);
  }
}

// The loudest sample of each 1/24 s frame of a 48 kHz recording (index frame - 1).
inline std::vector<float> opusFramePeaks(const std::string& file) {
  constexpr long long kSamplesPerFrame = 48000 / 24;
  std::vector<float> peaks;
  long long sample = 0;
  forEachOpusSample(file, [&](float v) {
    size_t frame = size_t(sample++ / kSamplesPerFrame);
    if (frame >= peaks.size()) peaks.push_back(0);
    peaks[frame] = std::max(peaks[frame], std::fabs(v));
  });
  return peaks;
}
