/*
 * Measures and wraps text through SDL_ttf for the layout code. Width, line skip and wrapping all
 * go through font(), which opens each face and size on first use and keeps it for the object's
 * lifetime.
 */
#include "vocabulary_text.h"

#include <SDL_ttf.h>

#include "build_error.h"
#include "timeline/text_lines.h"

namespace builder {

void TextMeasure::Closer::operator()(TTF_Font* f) const {
  TTF_CloseFont(f);
}

TextMeasure::TextMeasure(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
  // When this throws, the destructor does not run, so a failed TTF_Init is not matched by a
  // TTF_Quit.
  if (TTF_Init() != 0) throw BuildError(std::string("TTF_Init: ") + TTF_GetError());
}

TextMeasure::~TextMeasure() {
  // Fonts must be closed while SDL_ttf is still running. Left to the member's own destruction,
  // they would be closed after TTF_Quit.
  fonts_.clear();
  TTF_Quit();
}

TTF_Font* TextMeasure::font(int pixels, bool bold) {
  // Looking up a new key creates an empty slot. If opening the file fails, the slot stays empty
  // and the next call tries again.
  auto& slot = fonts_[{pixels, bold}];
  if (!slot) {
    std::filesystem::path file = folder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    slot.reset(TTF_OpenFont(file.c_str(), pixels));
    if (!slot) throw BuildError("TTF_OpenFont(" + file.string() + "): " + TTF_GetError());
  }
  return slot.get();
}

int TextMeasure::width(const std::string& text, int pixels, bool bold) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font(pixels, bold), text.c_str(), &w, &h) != 0) {
    throw BuildError(std::string("TTF_SizeUTF8: ") + TTF_GetError());
  }
  return w;
}

int TextMeasure::lineSkip(int pixels, bool bold) {
  return TTF_FontLineSkip(font(pixels, bold));
}

std::vector<std::pair<size_t, size_t>> TextMeasure::wrap(const std::string& text, int pixels,
                                                         bool bold, int maxWidth) {
  std::vector<std::pair<size_t, size_t>> lines;
  for (const timeline::TextLine& line : timeline::breakIntoLines(
           text, maxWidth,
           [&](std::string_view run) { return width(std::string(run), pixels, bold); }))
    lines.emplace_back(line.begin, line.end);
  return lines;
}

}  // namespace builder
