/*
 * Splits a graphic's text into pieces, each a byte range in one face and colour with a place on a
 * line, and answers from them where bytes stand and how the whole looks. The constructor does all
 * the placing; boxesOf and draw only read the result. Both measure and render with the same fonts
 * and pixel size, which is what keeps a mark's box on its glyphs.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>

#include "platform/sdl/library_error.h"
#include "timeline/text_lines.h"

namespace platform::sdl {

namespace {

int measured(TTF_Font& font, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0;
  if (TTF_SizeUTF8(&font, text.c_str(), &w, nullptr) != 0) throwSdlError("TTF_SizeUTF8");
  return w;
}

}  // namespace

// Only a reference to g.text is kept, so the graphic must outlive the layout.
TextLayout::TextLayout(FontLibrary& fonts, const timeline::Graphic& g, int pixels, int wrapPixels)
    : fonts_(fonts), text_(g.text), pixels_(pixels) {
  // The largest metrics of both faces are taken, so a line has the same height and baseline
  // whether or not it holds bold text.
  for (bool bold : {false, true}) {
    TTF_Font& font = fonts_.font(pixels_, bold);
    lineSkip_ = std::max(lineSkip_, TTF_FontLineSkip(&font));
    lineHeight_ = std::max(lineHeight_, TTF_FontHeight(&font));
    ascent_ = std::max(ascent_, TTF_FontAscent(&font));
  }
  auto colourOf = [](const timeline::Colour& c) { return SDL_Color{c.r, c.g, c.b, c.a}; };
  std::vector<int> lineWidths;
  if (!g.runs.empty()) {
    std::size_t at = 0;
    int x = 0;
    for (const timeline::TextRun& run : g.runs) {
      Piece p{at, at + run.text.size(), run.bold, colourOf(run.colour), x, 0};
      x += widthOf(p, p.end);
      at = p.end;
      pieces_.push_back(p);
    }
    lineWidths.push_back(x);
  } else {
    TTF_Font& font = fonts_.font(pixels_, g.bold);
    std::vector<timeline::TextLine> lines =
        wrapPixels < 0 ? std::vector<timeline::TextLine>{{0, text_.size()}}
                       : timeline::breakIntoLines(text_, wrapPixels, [&](std::string_view s) {
                           return measured(font, std::string(s));
                         });
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Piece p{lines[i].begin, lines[i].end, g.bold, colourOf(g.colour), 0, static_cast<int>(i)};
      lineWidths.push_back(widthOf(p, p.end));
      pieces_.push_back(p);
    }
  }
  if (pieces_.empty()) return;
  width_ = *std::max_element(lineWidths.begin(), lineWidths.end());
  // Line numbers start at 0: three lines with a skip of 20 and a height of 24 give 2 * 20 + 24 =
  // 64.
  height_ = (pieces_.back().line) * lineSkip_ + lineHeight_;
  // Lines narrower than the widest stand in it as the text is aligned.
  for (Piece& p : pieces_) {
    int spare = width_ - lineWidths[static_cast<std::size_t>(p.line)];
    if (g.align == timeline::Graphic::Align::Centre) p.x += spare / 2;
    if (g.align == timeline::Graphic::Align::Right) p.x += spare;
  }
}

int TextLayout::widthOf(const Piece& p, std::size_t end) const {
  return measured(fontOf(p), text_.substr(p.begin, end - p.begin));
}

std::size_t TextLayout::lineBegin(int line) const {
  for (const Piece& p : pieces_) {
    if (p.line == line) return p.begin;
  }
  return 0;
}

std::size_t TextLayout::lineEnd(int line) const {
  std::size_t end = 0;
  for (const Piece& p : pieces_) {
    if (p.line == line) end = p.end;
  }
  return end;
}

int TextLayout::penAt(int line, std::size_t at) const {
  for (const Piece& p : pieces_) {
    // A byte where two runs meet matches the earlier piece first; its end is also the x at which
    // the next one starts.
    if (p.line != line || at < p.begin || at > p.end) continue;
    if (at == p.end) return p.x + widthOf(p, at);
    // Where the character at `at` is drawn, kerned against the one before: a full stop tucked
    // under the word before it starts left of that word's advance.
    std::size_t next = at + 1;
    // Continuation bytes of UTF-8 are skipped, so that a whole character is measured; `at` must be
    // a character's first byte.
    while (next < p.end && (static_cast<unsigned char>(text_[next]) & 0xC0) == 0x80)
      ++next;
    return p.x + widthOf(p, next) - measured(fontOf(p), text_.substr(at, next - at));
  }
  return 0;
}

std::vector<TextLayout::Box> TextLayout::boxesOf(std::size_t from, std::size_t to) const {
  std::vector<Box> boxes;
  for (int line = 0; !pieces_.empty() && line <= pieces_.back().line; ++line) {
    const std::size_t begin = lineBegin(line), end = lineEnd(line);
    const std::size_t a = std::max(from, begin), b = std::min(to, end);
    if (a >= b) continue;
    Box box;
    const int x0 = penAt(line, a), x1 = penAt(line, b);
    box.area = SDL_Rect{x0, line * lineSkip_, x1 - x0, lineHeight_};
    // With no blank before the box, `blanks` stays at `a` and the room is 0; -1 is left only at
    // the line's start.
    if (a > begin) {
      std::size_t blanks = a;
      while (blanks > begin && text_[blanks - 1] == ' ')
        --blanks;
      box.roomLeft = x0 - penAt(line, blanks);
    }
    if (b < end) {
      std::size_t blanks = b;
      while (blanks < end && text_[blanks] == ' ')
        ++blanks;
      box.roomRight = penAt(line, blanks) - x1;
    }
    boxes.push_back(box);
  }
  return boxes;
}

SurfaceHandle TextLayout::draw() const {
  if (width_ < 1 || height_ < 1) return nullptr;
  SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  bool drawn = false;
  for (const Piece& p : pieces_) {
    if (p.end == p.begin) continue;
    TTF_Font& font = fontOf(p);
    SurfaceHandle ink(
        TTF_RenderUTF8_Blended(&font, text_.substr(p.begin, p.end - p.begin).c_str(), p.colour));
    if (!ink) continue;  // only blanks
    // Copied, not blended: the pieces stand apart, and blending onto a clear surface would
    // darken the glyphs' soft edges.
    SDL_SetSurfaceBlendMode(ink.get(), SDL_BLENDMODE_NONE);
    // A face with a smaller ascent is moved down to the common baseline: with ascents of 20 and
    // 18, by 2 pixels.
    SDL_Rect at{p.x, p.line * lineSkip_ + ascent_ - TTF_FontAscent(&font), ink->w, ink->h};
    if (SDL_BlitSurface(ink.get(), nullptr, out.get(), &at) != 0) throwSdlError("SDL_BlitSurface");
    drawn = true;
  }
  if (!drawn) return nullptr;
  return out;
}

}  // namespace platform::sdl
