#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// The content's PNG art, decoded straight into RGBA32 surfaces: the source of every scaled and
// tinted copy the screen draws. The course has far more art than it shows at once (70 MB decoded),
// and a source is needed again only for a copy of another size or tint, so only the most recently
// used sources are kept, within a small budget; one larger than the budget is let go at the
// next call. A file that cannot be read is told once and drawn as nothing.
class ImageLibrary {
 public:
  explicit ImageLibrary(std::filesystem::path contentFolder, std::size_t budgetBytes = 3u << 20)
      : folder_(std::move(contentFolder)), budget_(budgetBytes) {}

  // Valid until the next call, or trim().
  SDL_Surface* surface(const std::string& file);
  // Lets go of what exceeds the budget: a source larger than all of it, once its copy is made.
  void trim() { makeRoomFor(0); }
  std::size_t bytesHeld() const { return bytes_; }

 private:
  struct Entry {
    SurfaceHandle surface;  // null: unreadable
    unsigned long long lastUse = 0;
  };
  void makeRoomFor(std::size_t bytes);

  std::filesystem::path folder_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  unsigned long long uses_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform::sdl
