#include "track_recording.h"

#include <algorithm>

#include "build_error.h"
#include "opus_track_writer.h"
#include "speech_levels.h"
#include "track_rules.h"

namespace builder {

namespace {

constexpr size_t kSamplesPerFrame = kOutputRate / kFramesPerSecond;

void writeSilence(OpusTrackWriter& writer, size_t count) {
  std::vector<float> block(std::min<size_t>(count, kOutputRate), 0.0f);
  while (count > 0) {
    size_t n = std::min(count, block.size());
    block.resize(n);
    writer.write(block);
    count -= n;
  }
}

}  // namespace

void writeTrackRecording(const std::filesystem::path& file, const std::string& title,
                         const TrackLayout& layout, const std::vector<const RawSpeech*>& lines) {
  OpusTrackWriter writer(file, kOpusBitrate, title);
  size_t written = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Frame f plays from (f - 1) / fps seconds.
    size_t start = static_cast<size_t>(layout.labelFrames[i] - 1) * kSamplesPerFrame;
    if (start < written) throw BuildError(file.string() + ": line speech overlaps the one before");
    writeSilence(writer, start - written);
    ProcessedLine line = processSpeech(*lines[i]);
    writer.write(line.samples);
    written = start + line.samples.size();
  }
  size_t total = static_cast<size_t>(layout.frameCount) * kSamplesPerFrame;
  if (written > total) throw BuildError(file.string() + ": speech runs past the track's end");
  writeSilence(writer, total - written);
  writer.finish();
}

}  // namespace builder
