/*
 * Renders into an SDL surface in memory and reads the result back as single pixels or as a PNG
 * file. Drawing is queued by the renderer, so whatever reads the surface needs a flush first:
 * savePng does its own, while a caller of pixel must call flush beforehand. Saving converts to
 * RGB, encodes in memory, then writes the file.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/sdl/library_error.h"
#include "platform/sdl/whole_write.h"

namespace platform::sdl {

namespace {

// The picture's bytes as the whole file, or an error: a file cut short (a full disk) is taken
// away rather than left looking like a picture.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw LibraryError("open " + file.string() + ": " + std::strerror(errno));
  int failed = writeWhole(fd, bytes);
  struct stat kind {};
  // Asked while the descriptor is still open. A failed write removes a regular file but leaves a
  // device such as /dev/full in place.
  const bool regular = ::fstat(fd, &kind) == 0 && S_ISREG(kind.st_mode);
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed == 0) return;
  if (regular) ::unlink(file.c_str());
  throw LibraryError("write " + file.string() + ": " + std::strerror(failed));
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!surface_) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  // The renderer draws into the surface's memory, so the surface must outlive it; the order of the
  // members sees to that.
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) throwSdlError("SDL_CreateSoftwareRenderer");
}

void OffscreenCanvas::flush() {
  SDL_RenderFlush(renderer_.get());
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  // pitch counts bytes and may include padding: pixel (3, 2) starts at 2 * pitch + 12. Both
  // coordinates must lie inside the surface.
  std::uint32_t value = 0;
  std::memcpy(&value, row + 4 * x, sizeof value);
  SDL_Color c;
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

void OffscreenCanvas::savePng(const std::filesystem::path& file) {
  flush();
  SurfaceHandle rgb(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) throwSdlError("SDL_ConvertSurfaceFormat");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(rgb->w);
  png.height = static_cast<png_uint_32>(rgb->h);
  png.format = PNG_FORMAT_RGB;
  // Encoded in memory first, so that only the file's own writes can fail afterwards.
  png_alloc_size_t size = 0;
  std::string bytes;
  // Without a buffer libpng just reports the size needed; the second call encodes. A size of 0
  // marks failure in either.
  if (png_image_write_to_memory(&png, nullptr, &size, 0, rgb->pixels, rgb->pitch, nullptr)) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb->pixels, rgb->pitch, nullptr))
      size = 0;
  }
  if (size == 0) throw LibraryError(std::string("png_image_write_to_memory: ") + png.message);
  bytes.resize(size);
  writeFile(file, bytes);
}

}  // namespace platform::sdl
