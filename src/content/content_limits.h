#pragma once

#include <cstdint>

#include "timeline/clip_def.h"

namespace content {

// Bounds that the course never comes near and a hostile or broken content folder always meets,
// so that no content can exhaust memory, the stack or the clock. Each is a content error when
// passed. The course today: clips of up to 17,913 frames, clip files of a few hundred KB holding
// some 48,000 JSON values in all, Opus tracks of 3 MB, art rasterised at up to 2560 x 1600, a
// few thousand clip instances at once.
struct ContentLimits {
  static constexpr std::uintmax_t kJsonFileBytes = 16u << 20;
  static constexpr std::uintmax_t kJsonTotalBytes = 32u << 20;
  static constexpr int kJsonDepth = 64;                   // arrays and objects inside one another
  static constexpr std::int64_t kJsonValues = 1'000'000;  // in all the files together
  static constexpr std::uintmax_t kOpusFileBytes = 128u << 20;
  static constexpr std::uintmax_t kPngFileBytes = 32u << 20;
  static constexpr int kPngSide = 8192;
  static constexpr std::int64_t kPngPixels = 4096 * 4096;  // 64 MB decoded
  // The pixels of all the art together: what drawing it all once must decode, and what checking
  // it at load decodes. The course's 68 pictures hold 18,031,360.
  static constexpr std::int64_t kArtPixels = 64 << 20;
  static constexpr int kFramesPerClip = 1'000'000;  // over eleven hours at the course's frame rate
  static constexpr std::int64_t kTotalFrames = 20'000'000;
  static constexpr std::int64_t kInstancesAtOnce = 100'000;
  static constexpr int kNestingDepth = 64;  // clips inside clips, the root as 1
  static constexpr int kTextBytes = 8'000;  // a text graphic or a field's initial text
  static constexpr int kFieldChars = timeline::TextFieldDef::kMostChars;
  static constexpr double kCoordinate = 100'000;  // box corners and sizes, placement offsets
  static constexpr double kScale = 100;           // a placement's scale, either sign
  static constexpr int kDesignSideMin = 100;
  static constexpr int kDesignSideMax = 10'000;
};

}  // namespace content
