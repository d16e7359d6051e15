/*
 * Judges a PNG or an Ogg Opus file by its structure and hands back either a measure (pixels or
 * samples) or a few words on what is wrong; a bad file is an answer here, not an exception.
 * readPngFile compares the size on disk with the limit before it reads the file into memory, then
 * passes the bytes to checkPng, which touches nothing but that buffer. checkOpusFile applies a
 * size test first too and leaves the parsing to opusfile.
 */
#include "content/asset_headers.h"

#include <opus/opusfile.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "content/content_limits.h"

namespace content {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the header chunk: length, "IHDR", 13 bytes of fields, CRC.
constexpr std::size_t kPngHeaderBytes = 8 + 4 + 4 + 13 + 4;

// The first three bytes are widened to unsigned before the shift, because a byte of 0x80 or more
// shifted by 24 as an int would reach the sign bit. Bytes 00 00 01 00 give 256. The caller makes
// sure that four bytes are there.
std::uint32_t bigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool validDepth(int colourType, int depth) {
  switch (colourType) {
    case 0:  // grey
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:  // palette
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:  // RGB
    case 4:  // grey and alpha
    case 6:  // RGBA
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

PngCheck refused(std::string problem) {
  return {std::nullopt, std::move(problem)};
}

}  // namespace

PngCheck checkPng(const unsigned char* bytes, std::size_t count) {
  // The count is tested first, so memcmp never reads beyond a short buffer and an empty file ends
  // here.
  if (count < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0)
    return refused("not a PNG file");
  if (count < kPngHeaderBytes) return refused("a PNG file cut short in its header");
  const unsigned char* chunk = bytes + 8;
  if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
    return refused("a PNG file without its header chunk first");
  const unsigned char* fields = chunk + 8;
  // The CRC covers the chunk's type and its 13 bytes of fields but not its length; the stored
  // value follows the fields.
  auto crc = static_cast<std::uint32_t>(crc32(0, chunk + 4, 4 + 13));
  if (crc != bigEndian32(fields + 13)) return refused("a PNG file with a damaged header");
  std::uint32_t width = bigEndian32(fields), height = bigEndian32(fields + 4);
  int depth = fields[8], colourType = fields[9];
  if (width == 0 || height == 0) return refused("a PNG file of no pixels");
  if (!validDepth(colourType, depth) || fields[10] != 0 || fields[11] != 0 || fields[12] > 1)
    return refused("a PNG file with an invalid header");
  // Both limits count: 8192 x 2048 is exactly 16,777,216 pixels and passes, 8192 x 2049 does not.
  // The side limit also lets both sizes fit an int in the result.
  if (width > ContentLimits::kPngSide || height > ContentLimits::kPngSide ||
      std::int64_t{width} * height > ContentLimits::kPngPixels) {
    return refused("a PNG of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is beyond the limit of " + std::to_string(ContentLimits::kPngSide) +
                   " a side and " + std::to_string(ContentLimits::kPngPixels) + " pixels");
  }
  // Every chunk after the header: length, type, data and CRC within the file, up to IEND.
  for (std::size_t at = kPngHeaderBytes;;) {
    // `at` never exceeds `count`, so the subtraction cannot wrap; 12 is the length, type and CRC
    // of a chunk without data.
    if (count - at < 12) return refused("a PNG file cut short (no IEND chunk)");
    std::uint32_t length = bigEndian32(bytes + at);
    // Subtracting from what is left, rather than adding to `at`, keeps a huge length from wrapping
    // round.
    if (length > count - at - 12) return refused("a PNG file with a chunk past its end");
    const unsigned char* type = bytes + at + 4;
    if (static_cast<std::uint32_t>(crc32(0, type, 4 + length)) != bigEndian32(type + 4 + length))
      return refused("a PNG file with a damaged chunk");
    at += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  return {PngSize{static_cast<int>(width), static_cast<int>(height)}, {}};
}

PngFile readPngFile(const std::filesystem::path& file) {
  PngFile png;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    png.check = refused("cannot be read");
    return png;
  }
  if (size > ContentLimits::kPngFileBytes) {
    png.check = refused("a file of " + std::to_string(size) + " bytes is beyond the limit of " +
                        std::to_string(ContentLimits::kPngFileBytes) + " for a PNG");
    return png;
  }
  std::ifstream in(file, std::ios::binary);
  png.bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(png.bytes.data()), static_cast<std::streamsize>(size));
  // A file that did not open, or that gave fewer bytes than its size promised, ends here.
  if (!in) {
    png.check = refused("cannot be read");
    return png;
  }
  png.check = checkPng(png.bytes.data(), png.bytes.size());
  return png;
}

OpusCheck checkOpusFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(file, ec);
  if (ec) return {std::nullopt, "cannot be read"};
  if (bytes > ContentLimits::kOpusFileBytes) {
    return {std::nullopt, "a file of " + std::to_string(bytes) + " bytes is beyond the limit of " +
                              std::to_string(ContentLimits::kOpusFileBytes) + " for a recording"};
  }
  int error = 0;
  std::unique_ptr<OggOpusFile, decltype(&op_free)> opened(op_open_file(file.c_str(), &error),
                                                          &op_free);
  if (!opened) {
    return {std::nullopt, error == OP_ENOTFORMAT ? "not an Ogg Opus file"
                                                 : "not a usable Ogg Opus file (opusfile error " +
                                                       std::to_string(error) + ")"};
  }
  // -1 asks for the whole stream, its links added together.
  ogg_int64_t samples = op_pcm_total(opened.get(), -1);
  if (samples < 0) return {std::nullopt, "an Ogg Opus file of unknown length"};
  return {static_cast<std::int64_t>(samples), {}};
}

}  // namespace content
