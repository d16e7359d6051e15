#include "platform/sdl/image_library.h"

#include <SDL2/SDL_image.h>

#include <cstdio>

namespace platform::sdl {

SDL_Surface* ImageLibrary::surface(const std::string& file) {
  auto it = surfaces_.find(file);
  if (it != surfaces_.end()) return it->second.get();
  SurfaceHandle loaded(IMG_Load((folder_ / file).c_str()));
  SurfaceHandle rgba;
  if (loaded) rgba.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) std::fprintf(stderr, "english-course: %s cannot be drawn: %s\n", file.c_str(), IMG_GetError());
  return surfaces_.emplace(file, std::move(rgba)).first->second.get();
}

}  // namespace platform::sdl
