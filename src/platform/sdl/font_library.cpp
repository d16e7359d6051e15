/*
 * Opens the regular and bold faces on demand and keeps one open font for each pair of size and
 * weight. The constructor tries both faces through the same font() call that later text uses.
 */
#include "platform/sdl/font_library.h"

#include <algorithm>

#include "content/content_error.h"
#include "platform/sdl/library_error.h"

namespace platform::sdl {

FontLibrary::FontLibrary(std::filesystem::path folder)
    : regular_(folder / "DejaVuSans.ttf"), bold_(folder / "DejaVuSans-Bold.ttf") {
  // A missing or broken font is the content's fault, told at start, not at the first text.
  for (bool bold : {false, true}) {
    try {
      font(16, bold);
    } catch (const LibraryError& e) {
      const auto& file = bold ? bold_ : regular_;
      throw content::ContentError(file.parent_path().filename().string() + "/" +
                                  file.filename().string() + ": not a usable font: " + e.what());
    }
  }
}

TTF_Font& FontLibrary::font(int pixels, bool bold) {
  // Clamped before the lookup, so sizes 0 and -5 share the entry for 1.
  pixels = std::clamp(pixels, 1, 512);
  // A new size gets an empty slot; if opening fails it stays empty, and the next call tries again.
  auto& slot = fonts_[{pixels, bold}];
  if (!slot) {
    const auto& file = bold ? bold_ : regular_;
    slot.reset(TTF_OpenFont(file.c_str(), pixels));
    if (!slot) throwSdlError("TTF_OpenFont(" + file.string() + ")");
  }
  return *slot;
}

}  // namespace platform::sdl
