#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// The content's PNG art, loaded once as RGBA32 surfaces (the source of every tinted copy). A
// file that cannot be read is told once on standard error and drawn as nothing.
class ImageLibrary {
 public:
  explicit ImageLibrary(std::filesystem::path contentFolder) : folder_(std::move(contentFolder)) {}
  SDL_Surface* surface(const std::string& file);

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, SurfaceHandle> surfaces_;  // null: unreadable
};

}  // namespace platform::sdl
