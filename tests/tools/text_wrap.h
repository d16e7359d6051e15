#pragma once

#include <SDL_ttf.h>

#include <sstream>
#include <string>

// Lines of `text` wrapped at spaces to `width` pixels, as the app wraps them.
inline int wrappedLines(TTF_Font* font, const std::string& text, int width) {
  std::istringstream words(text);
  std::string word, line;
  int lines = 0;
  while (words >> word) {
    std::string longer = line.empty() ? word : line + " " + word;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, longer.c_str(), &w, &h);
    if (w > width && !line.empty()) {
      ++lines;
      line = word;
    } else {
      line = longer;
    }
  }
  return lines + (line.empty() ? 0 : 1);
}
