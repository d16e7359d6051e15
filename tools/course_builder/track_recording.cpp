/*
 * Renders a track layout to one Opus file by alternating silence with processed speech, and skips
 * the work when a stored key shows that the same result is already there. The key is removed
 * before writing starts and put back only after the writer has finished, so a run that fails
 * midway leaves no key and the recording is made again.
 */
#include "track_recording.h"

#include <algorithm>
#include <fstream>

#include "build_error.h"
#include "builder_version.h"
#include "content_hash.h"
#include "opus_track_writer.h"
#include "speech_levels.h"
#include "track_rules.h"

namespace builder {

namespace {

// The output rate has to be a multiple of the frame rate, or the lines drift from their labels;
// 48000 / 24, for instance, gives 2000 samples.
constexpr size_t kSamplesPerFrame = kOutputRate / kFramesPerSecond;

void writeSilence(OpusTrackWriter& writer, size_t count) {
  // Blocks hold at most kOutputRate samples, and the last one shrinks to what is left.
  std::vector<float> block(std::min<size_t>(count, kOutputRate), 0.0f);
  while (count > 0) {
    size_t n = std::min(count, block.size());
    block.resize(n);
    writer.write(block);
    count -= n;
  }
}

std::string recordingKey(const TrackLayout& layout, const std::vector<const SpokenLine*>& lines) {
  // Whatever shapes the sound must be in this text, directly or through kBuilderVersion; otherwise
  // an outdated recording is kept.
  std::string made = std::to_string(kBuilderVersion) + "|" + std::to_string(kOpusBitrate) + "|" +
                     std::to_string(kOpusMaxBandwidth) + "|" + std::to_string(layout.frameCount);
  for (size_t i = 0; i < lines.size(); ++i) {
    made += "|" + std::to_string(layout.labelFrames[i]) + ":" + lines[i]->cacheKey;
  }
  return contentHash(made);
}

std::string readKey(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string key;
  std::getline(in, key);
  return key;
}

}  // namespace

bool writeTrackRecording(const std::filesystem::path& file, const std::string& title,
                         const TrackLayout& layout, const std::vector<const SpokenLine*>& lines) {
  std::filesystem::path keyFile = file;
  keyFile += ".key";
  const std::string key = recordingKey(layout, lines);
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && readKey(keyFile) == key) {
    // Newer than its sources, so the build sees it done.
    auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(file, now, ec);
    std::filesystem::last_write_time(keyFile, now, ec);
    return false;
  }
  std::filesystem::remove(keyFile, ec);
  OpusTrackWriter writer(file, kOpusBitrate, title);
  size_t written = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Frame f plays from (f - 1) / fps seconds.
    size_t start = static_cast<size_t>(layout.labelFrames[i] - 1) * kSamplesPerFrame;
    // The subtraction below is unsigned, so an overlap must stop here before it wraps round to a
    // huge silence.
    if (start < written) throw BuildError(file.string() + ": line speech overlaps the one before");
    writeSilence(writer, start - written);
    ProcessedLine line = processSpeech(lines[i]->raw);
    writer.write(line.samples);
    written = start + line.samples.size();
  }
  size_t total = static_cast<size_t>(layout.frameCount) * kSamplesPerFrame;
  if (written > total) throw BuildError(file.string() + ": speech runs past the track's end");
  writeSilence(writer, total - written);
  writer.finish();
  std::ofstream out(keyFile);
  out << key << '\n';
  if (!out) throw BuildError("cannot write " + keyFile.string());
  return true;
}

}  // namespace builder
