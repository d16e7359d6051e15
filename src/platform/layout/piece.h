#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/layout/pixel_rect.h"
#include "timeline/tint.h"

namespace platform::layout {

// Where one of a text's marks lies behind it, in the text's pixels before any stretch.
struct MarkBox {
  std::size_t mark = 0;  // which of the graphic's marks
  PixelRect box{};
  int roomLeft = -1;  // how far it may widen without covering a neighbouring glyph; -1: at will
  int roomRight = -1;
};

// A text, an image or a rounded shape made at the size it is drawn, as far as laying it out
// needs to know it.
struct Picture {
  int width = 0;
  int height = 0;
  int rasterWidth = 0;         // before a horizontal stretch, when it was made stretched
  bool opaque = false;         // no pixel lets what lies below show through
  std::vector<MarkBox> marks;  // a laid-out text's
};

using PieceColour = timeline::Tint::Rgba;

// One fill or one picture copy, at whole output pixels.
struct Piece {
  std::uint64_t key = 0;  // names all it was made from, and its place among its graphic's pieces
  PixelRect area{};       // every pixel it may change: its placement within its clip and the output
  bool clipped = false;
  PixelRect clip{};
  Picture* picture = nullptr;  // none: a fill of `colour`
  PixelRect source{};          // of the picture; empty: all of it
  PixelRect placement{};
  PieceColour colour{};
  std::uint8_t alpha = 255;
  bool covers = false;  // every pixel of `area` painted opaquely
};

}  // namespace platform::layout
