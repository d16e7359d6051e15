// Bytes as art: the loader's check of the header and of every pixel, then the renderer's image
// library, which decodes PNG alone and only what passes the header's check. What the loader
// passes draws; nothing crashes or hangs.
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
  // The renderer draws all the art the loader lets through, and nothing whose header the loader
  // refuses. The loader may refuse more than the renderer would draw (a chunk out of place after
  // the pixels, which the renderer's decoder never reads), never less.
  if (passes && !surface) __builtin_trap();
  if (surface && !header.size) __builtin_trap();
  if (surface && (surface->w != header.size->width || surface->h != header.size->height))
    __builtin_trap();
  return 0;
}
