/*
 * Draws in software into a surface in memory, which can be read pixel by pixel or saved as a PNG.
 * The renderer draws on the surface, so the surface is made first and, being declared first,
 * destroyed last. Drawing may still be queued, so flush() comes before pixel(); savePng() flushes
 * by itself.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!surface_) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) throwSdlError("SDL_CreateSoftwareRenderer");
}

void OffscreenCanvas::flush() {
  SDL_RenderFlush(renderer_.get());
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
  // Rows lie pitch bytes apart, and x and y must be inside the surface.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  std::uint32_t value = 0;
  std::memcpy(&value, row + 4 * x, sizeof value);
  SDL_Color c;
  // kFormat has no alpha channel, so the alpha comes back as 255.
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

void OffscreenCanvas::savePng(const std::filesystem::path& file) {
  flush();
  if (IMG_SavePNG(surface_.get(), file.c_str()) != 0)
    throwSdlError("IMG_SavePNG(" + file.string() + ")");
}

}  // namespace platform::sdl
