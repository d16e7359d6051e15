#pragma once

#include <filesystem>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// A surface with SDL's software renderer on it: the same pixels run after run with no display,
// for screenshots, tests and benchmarks. Its pixels are in the format an X11 or Wayland window
// of 24-bit colour gets, so that it costs what drawing on a window does.
class OffscreenCanvas {
 public:
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;

  OffscreenCanvas(int width, int height);

  SDL_Renderer& renderer() { return *renderer_; }
  const SDL_Surface& surface() const { return *surface_; }
  // Pushes queued drawing through to the surface.
  void flush();
  SDL_Color pixel(int x, int y) const;
  // The whole PNG, or a LibraryError naming the call that failed (a file that cannot be
  // written whole, on a full disk, included).
  void savePng(const std::filesystem::path& file);

 private:
  SurfaceHandle surface_;
  RendererHandle renderer_;
};

}  // namespace platform::sdl
