#include "platform/sdl/font_library.h"

#include <algorithm>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

FontLibrary::FontLibrary(std::filesystem::path folder)
    : regular_(folder / "DejaVuSans.ttf"), bold_(folder / "DejaVuSans-Bold.ttf") {
  font(16, false);  // a missing font is told at start, not at the first text
  font(16, true);
}

TTF_Font& FontLibrary::font(int pixels, bool bold) {
  pixels = std::clamp(pixels, 1, 512);
  auto& slot = fonts_[{pixels, bold}];
  if (!slot) {
    const auto& file = bold ? bold_ : regular_;
    slot.reset(TTF_OpenFont(file.c_str(), pixels));
    if (!slot) throwSdlError("TTF_OpenFont(" + file.string() + ")");
  }
  return *slot;
}

}  // namespace platform::sdl
