/*
 * Chooses a pair of texture formats from the output's colour masks, and copies surfaces into a
 * given format.
 */
#include "platform/sdl/texture_formats.h"

#include "platform/sdl/library_error.h"

namespace platform::sdl {

TextureFormats textureFormatsFor(Uint32 outputFormat) {
  int bits = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_BITSPERPIXEL(outputFormat) == 24 ||
      SDL_PIXELTYPE(outputFormat) != SDL_PIXELTYPE_PACKED32 ||
      !SDL_PixelFormatEnumToMasks(outputFormat, &bits, &r, &g, &b, &a)) {
    // An output the renderer converts to anyway (a GPU's, or a 16-bit screen).
    return {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888};
  }
  // An output with an alpha mask serves as both formats.
  Uint32 withAlpha = a != 0 ? outputFormat : SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
  // SDL answers unknown when no format has these masks.
  if (withAlpha == SDL_PIXELFORMAT_UNKNOWN) withAlpha = SDL_PIXELFORMAT_ARGB8888;
  return {outputFormat, withAlpha};
}

SurfaceHandle convertSurface(SDL_Surface& surface, Uint32 format) {
  SurfaceHandle converted(SDL_ConvertSurfaceFormat(&surface, format, 0));
  // A failed conversion throws, so a returned handle holds a surface.
  if (!converted) throwSdlError("SDL_ConvertSurfaceFormat");
  return converted;
}

}  // namespace platform::sdl
