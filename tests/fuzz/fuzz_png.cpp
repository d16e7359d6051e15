// Bytes as art: the loader's check of the header and of every pixel, then the renderer's image
// library, which decodes PNG alone and only what passes the header's check. What the loader
// passes draws, what it refuses does not; nothing crashes or hangs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/asset_headers.h"
#include "content/content_limits.h"
#include "content/png_decode.h"
#include "platform/sdl/image_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("course-fuzz-png-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  std::ofstream(folder / "art.png", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  content::PngCheck header = content::checkPng(data, size);
  bool passes = header.size && content::pngDecodeProblem(data, size).empty();
  platform::sdl::ImageLibrary images(folder);
  SDL_Surface* surface = images.surface("art.png");
  // The renderer draws exactly the art the loader lets through.
  if (static_cast<bool>(surface) != passes) __builtin_trap();
  if (surface && (surface->w != header.size->width || surface->h != header.size->height))
    __builtin_trap();
  return 0;
}
