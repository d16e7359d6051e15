/*
 * Measures the pixel width of UTF-8 text through SDL_ttf, opening a font the first time its size
 * and weight are asked for and keeping it open until the object is destroyed.
 */
#include "grammar_text_width.h"

#include <SDL_ttf.h>

#include "build_error.h"

namespace builder {

void GrammarTextWidth::FontCloser::operator()(_TTF_Font* font) const {
  TTF_CloseFont(font);
}

GrammarTextWidth::GrammarTextWidth(std::filesystem::path fontFolder)
    : folder_(std::move(fontFolder)) {
  if (TTF_Init() != 0) throw BuildError(std::string("TTF_Init: ") + TTF_GetError());
}

GrammarTextWidth::~GrammarTextWidth() {
  // The fonts must close while SDL_ttf is still initialised; left to the member's own destruction,
  // they would close after TTF_Quit.
  fonts_.clear();
  TTF_Quit();
}

int GrammarTextWidth::operator()(const std::string& text, int size, bool bold) {
  auto& font = fonts_[{size, bold}];
  if (!font) {
    std::filesystem::path file = folder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    font.reset(TTF_OpenFont(file.c_str(), size));
    if (!font) throw BuildError("TTF_OpenFont(" + file.string() + "): " + TTF_GetError());
  }
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font.get(), text.c_str(), &w, &h) != 0) {
    throw BuildError(std::string("TTF_SizeUTF8: ") + TTF_GetError());
  }
  return w;
}

}  // namespace builder
