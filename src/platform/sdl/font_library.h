#pragma once

#include <filesystem>
#include <map>
#include <utility>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// DejaVu Sans and its bold face, opened at each pixel size the screen needs.
class FontLibrary {
 public:
  // Throws LibraryError naming TTF_OpenFont when the fonts are not in `folder`.
  explicit FontLibrary(std::filesystem::path folder);
  TTF_Font& font(int pixels, bool bold);

 private:
  std::filesystem::path regular_;
  std::filesystem::path bold_;
  std::map<std::pair<int, bool>, FontHandle> fonts_;
};

}  // namespace platform::sdl
