/*
 * Cuts a stretch out of an Opus recording by seeking to its first sample and decoding until enough
 * mono samples are held. Seconds become sample positions within the recording's length. Failures
 * throw nothing from here: they give an empty or shorter span.
 */
#include "content/recorded_span.h"

#include <opusfile.h>

#include <algorithm>
#include <memory>

namespace content {

RecordedSpan recordedSpanOf(const std::filesystem::path& file, double fromSeconds,
                            double toSeconds) {
  RecordedSpan span;
  int error = 0;
  std::unique_ptr<OggOpusFile, decltype(&op_free)> opened(op_open_file(file.c_str(), &error),
                                                          &op_free);
  if (!opened) return span;
  const ogg_int64_t total = op_pcm_total(opened.get(), -1);
  // 1.5 seconds is sample 72000. A negative total, opusfile's error result, counts as 0, so both
  // ends meet and the span stays empty.
  const auto at = [&](double seconds) {
    return std::clamp(static_cast<ogg_int64_t>(seconds * RecordedSpan::kRate), ogg_int64_t{0},
                      std::max(total, ogg_int64_t{0}));
  };
  const ogg_int64_t first = at(fromSeconds), end = at(toSeconds);
  if (end <= first || op_pcm_seek(opened.get(), first) != 0) return span;
  span.samples.reserve(static_cast<size_t>(end - first));
  // Read as stereo so that every stream, mono or not, comes out the same way.
  std::vector<float> pair(2 * 5760);
  while (static_cast<ogg_int64_t>(span.samples.size()) < end - first) {
    const int got = op_read_float_stereo(opened.get(), pair.data(), static_cast<int>(pair.size()));
    if (got <= 0) break;
    // `got` counts samples per channel, and a read may run past the end wanted, so the surplus is
    // dropped here.
    for (int i = 0; i < got && static_cast<ogg_int64_t>(span.samples.size()) < end - first; ++i)
      span.samples.push_back((pair[2 * i] + pair[2 * i + 1]) / 2);
  }
  return span;
}

}  // namespace content
