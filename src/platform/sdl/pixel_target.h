#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// SDL's software renderer drawing on a picture of as many pixels as the screen shows, whatever
// size the window has in points: a page's canvas holds devicePixelRatio pixels to each CSS
// pixel, while SDL's own window surface there has only the CSS size. The picture keeps what was
// drawn between frames, so a frame may draw only what changed; a new size starts it anew.
class PixelTarget {
 public:
  // `format`: the pixel format the picture is kept in.
  explicit PixelTarget(Uint32 format);

  SDL_Renderer& renderer() { return *renderer_; }
  Uint32 format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Makes the picture `width` x `height` (at least one pixel each way); true when it was
  // another size, and so holds nothing drawn yet.
  bool fitTo(int width, int height);

  // The pixels of `area` as rows of opaque RGBA bytes, as a page's image data holds them.
  const std::vector<std::uint8_t>& readRgba(const SDL_Rect& area);

 private:
  Uint32 format_;
  SurfaceHandle stand_;  // what the renderer is made on; it draws on the picture instead
  RendererHandle renderer_;
  TextureHandle picture_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace platform::sdl
