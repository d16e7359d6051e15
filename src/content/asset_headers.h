#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

// What the loader learns of an asset before anything runs: enough to refuse a file that could
// only fail, or exhaust the machine, when it is first drawn or heard.

struct PngSize {
  int width = 0;
  int height = 0;
};
// The size from a PNG's signature and header chunk, or what is wrong with the file: sizes
// beyond ContentLimits, and any chunk that runs past the end, fails its CRC or is not followed
// by another up to the closing IEND. A decoder given a file that passes never reads beyond its
// last byte (SDL_image's reader does not tell libpng of the end, which then decodes stale bytes
// on and on).
struct PngCheck {
  std::optional<PngSize> size;
  std::string problem;
};
PngCheck checkPng(const unsigned char* bytes, std::size_t count);
// The file's bytes, read whole within the size limit, and their check.
struct PngFile {
  std::vector<unsigned char> bytes;
  PngCheck check;
};
PngFile readPngFile(const std::filesystem::path& file);

// An Ogg Opus file opened as the player opens it: its length in 48 kHz samples, or the problem.
struct OpusCheck {
  std::optional<std::int64_t> samples;
  std::string problem;
};
OpusCheck checkOpusFile(const std::filesystem::path& file);

}  // namespace content
