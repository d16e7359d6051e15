#pragma once

#include <SDL2/SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// The pixel formats textures are made in for an output of a given format. Art that covers
// every pixel it is drawn on takes the output's own format, so that drawing it is a plain copy;
// the rest takes the same layout with an alpha channel, which SDL's software renderer blends on
// its fast path (another layout costs a swizzle of every pixel on every draw).
struct TextureFormats {
  Uint32 opaque;
  Uint32 translucent;
};

TextureFormats textureFormatsFor(Uint32 outputFormat);

// A copy of `surface` in `format`. Throws LibraryError.
SurfaceHandle convertSurface(SDL_Surface& surface, Uint32 format);

}  // namespace platform::sdl
