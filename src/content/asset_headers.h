#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace content {

// What the loader learns of an asset before anything runs: enough to refuse a file that could
// only fail, or exhaust the machine, when it is first drawn or heard.

struct PngSize {
  int width = 0;
  int height = 0;
};
// The size from a PNG's signature and header chunk (its CRC checked), or what is wrong with it.
// Sizes beyond ContentLimits are refused.
struct PngCheck {
  std::optional<PngSize> size;
  std::string problem;
};
PngCheck checkPngHeader(const unsigned char* bytes, std::size_t count);
PngCheck checkPngFile(const std::filesystem::path& file);

// An Ogg Opus file opened as the player opens it: its length in 48 kHz samples, or the problem.
struct OpusCheck {
  std::optional<std::int64_t> samples;
  std::string problem;
};
OpusCheck checkOpusFile(const std::filesystem::path& file);

}  // namespace content
