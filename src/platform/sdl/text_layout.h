#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_handles.h"
#include "timeline/clip_def.h"

namespace platform::sdl {

// A text graphic laid out at the pixel size it is drawn at, piece by piece, so that what is
// laid beside or behind its words lands on the glyphs drawn: the runs of a styled line each
// start where the one before ends, and a mark's box is measured in the very faces and size.
// SDL_ttf's own wrapped drawing tells nothing of where its glyphs went, so a laid-out text is
// broken into lines by the app's own rule and each line drawn on its own.
class TextLayout {
 public:
  // `wrapPixels` < 0: one line. A graphic with runs is always one line.
  TextLayout(FontLibrary& fonts, const timeline::Graphic& g, int pixels, int wrapPixels);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pieces_.empty(); }

  // The box behind the glyphs of bytes [from, to) on one line, in the layout's pixels: from the
  // pen position of the first to the advance of the last, the line's height. It may grow by up
  // to `roomLeft` and `roomRight` without covering a neighbouring glyph: over the blanks beside
  // it, and without end at the line's ends (-1).
  struct Box {
    SDL_Rect area{};
    int roomLeft = -1;
    int roomRight = -1;
  };
  // One box for each line the bytes reach.
  std::vector<Box> boxesOf(std::size_t from, std::size_t to) const;

  // Every piece drawn at its place on one transparent RGBA32 surface; none when nothing in it
  // draws (only blanks, say).
  SurfaceHandle draw() const;

 private:
  struct Piece {
    std::size_t begin = 0, end = 0;  // bytes of the text
    bool bold = false;
    SDL_Color colour{};
    int x = 0, line = 0;
  };

  int widthOf(const Piece& p, std::size_t end) const;
  // The pen position before byte `at` of `line`, which its pieces hold.
  int penAt(int line, std::size_t at) const;
  std::size_t lineBegin(int line) const;
  std::size_t lineEnd(int line) const;
  TTF_Font& fontOf(const Piece& p) const { return fonts_.font(pixels_, p.bold); }

  FontLibrary& fonts_;
  const std::string& text_;
  int pixels_;
  int lineSkip_ = 0;
  int lineHeight_ = 0;
  int ascent_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<Piece> pieces_;
};

}  // namespace platform::sdl
