#pragma once

#include <filesystem>
#include <vector>

namespace content {

// A stretch of one of the content's Ogg Opus recordings, decoded to mono at the decoder's rate.
struct RecordedSpan {
  static constexpr int kRate = 48000;
  std::vector<float> samples;
};

// The samples from `fromSeconds` up to `toSeconds` (clamped to the recording), the channels
// mixed. Empty when the file cannot be read: a picture of the model is not worth failing for.
RecordedSpan recordedSpanOf(const std::filesystem::path& file, double fromSeconds,
                            double toSeconds);

}  // namespace content
