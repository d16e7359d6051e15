#include "platform/sdl/image_library.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstdio>

#include <string>
#include "content/asset_headers.h"

namespace platform::sdl {

namespace {
std::size_t bytesOf(const SDL_Surface* s) {
  return s ? static_cast<std::size_t>(s->pitch) * s->h : 0;
}

// A PNG is decoded by libpng into the surface itself, in RGBA32 whatever its own format, so
// that no second copy of a large picture is made to convert it. PNG alone, and only what passes
// the loader's check (within the size limits, every chunk whole up to IEND): nothing else is
// decoded, whatever its bytes look like, though the file may have changed since the content
// was loaded. Null, with `error` said, when it cannot be read.
SurfaceHandle decodeRgba(const std::filesystem::path& file, std::string& error) {
  content::PngFile bytes = content::readPngFile(file);
  if (!bytes.check.size) {
    error = bytes.check.problem;
    return nullptr;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.bytes.data(), bytes.bytes.size()) != 0) {
    png.format = PNG_FORMAT_RGBA;
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(png.width), static_cast<int>(png.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
      png_image_free(&png);
      error = SDL_GetError();
      return nullptr;
    }
    if (png_image_finish_read(&png, nullptr, surface->pixels, surface->pitch, nullptr) != 0)
      return surface;
    error = png.message;
    png_image_free(&png);
    return nullptr;
  }
  error = png.message;
  png_image_free(&png);
  return nullptr;
}
}  // namespace

SDL_Surface* ImageLibrary::surface(const std::string& file) {
  ++uses_;
  trim();  // what outgrew the budget alone served only the last call
  auto it = entries_.find(file);
  if (it != entries_.end()) {  // loaded, or known to be unreadable
    it->second.lastUse = uses_;
    return it->second.surface.get();
  }
  std::string error;
  SurfaceHandle rgba = decodeRgba(folder_ / file, error);
  if (!rgba) {
    std::fprintf(stderr, "english-course: %s cannot be drawn: %s\n", file.c_str(), error.c_str());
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
