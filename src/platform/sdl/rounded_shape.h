#pragma once

#include <SDL2/SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// A w x h rectangle of one colour with elliptical corners of radii rx and ry, as pixels of
// `format` (which has an alpha channel): the corners' edges smoothed by 4 x 4 samples a pixel,
// their coverage times the colour's alpha. With w = 2rx and h = 2ry it is a whole ellipse,
// whose quarters serve as the corners of a panel drawn in pieces. Throws LibraryError.
SurfaceHandle roundedShape(int w, int h, int rx, int ry, SDL_Color colour, Uint32 format);

}  // namespace platform::sdl
