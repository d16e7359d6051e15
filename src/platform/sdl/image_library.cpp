#include "platform/sdl/image_library.h"

#include <SDL2/SDL_image.h>

#include <cstdio>

#include "content/asset_headers.h"

namespace platform::sdl {

namespace {
std::size_t bytesOf(const SDL_Surface* s) {
  return s ? static_cast<std::size_t>(s->pitch) * s->h : 0;
}
}  // namespace

SDL_Surface* ImageLibrary::surface(const std::string& file) {
  ++uses_;
  auto it = entries_.find(file);
  if (it != entries_.end()) {  // loaded, or known to be unreadable
    it->second.lastUse = uses_;
    return it->second.surface.get();
  }
  // PNG alone, and only within the size the loader allows: nothing else is decoded, whatever
  // its bytes look like (the file may have changed since the content was loaded).
  content::PngFile png = content::readPngFile(folder_ / file);
  SurfaceHandle rgba;
  if (png.check.size) {
    SDL_RWops* source = SDL_RWFromConstMem(png.bytes.data(), static_cast<int>(png.bytes.size()));
    SurfaceHandle loaded(source ? IMG_LoadPNG_RW(source) : nullptr);
    if (source) SDL_RWclose(source);
    if (loaded) rgba.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!rgba) {
    std::fprintf(stderr, "english-course: %s cannot be drawn: %s\n", file.c_str(),
                 png.check.size ? IMG_GetError() : png.check.problem.c_str());
    entries_[file] = Entry{};  // no surface: unreadable, and not tried again
    return nullptr;
  }
  makeRoomFor(bytesOf(rgba.get()));
  bytes_ += bytesOf(rgba.get());
  Entry& entry = entries_[file];
  entry.surface = std::move(rgba);
  entry.lastUse = uses_;
  return entry.surface.get();
}

void ImageLibrary::makeRoomFor(std::size_t bytes) {
  while (bytes_ + bytes > budget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.surface &&
          (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    }
    if (oldest == entries_.end()) return;
    bytes_ -= bytesOf(oldest->second.surface.get());
    entries_.erase(oldest);
  }
}

}  // namespace platform::sdl
