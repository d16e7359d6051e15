#pragma once

#include <SDL2/SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// A w x h rectangle of one colour with elliptical corners of radii rx and ry, as pixels of
// `format` (which has an alpha channel): the corners' edges smoothed by 4 x 4 samples a pixel,
// their coverage times the colour's alpha. With w = 2rx and h = 2ry it is a whole ellipse,
// whose quarters serve as the corners of a panel drawn in pieces. Throws LibraryError.
SurfaceHandle roundedShape(int w, int h, int rx, int ry, SDL_Color colour, Uint32 format);
// Only `part` of that shape (within it), with the same pixels there: a corner far larger than
// the screen is made only as far as it shows.
SurfaceHandle roundedShape(int w, int h, int rx, int ry, SDL_Color colour, Uint32 format,
                           const SDL_Rect& part);

}  // namespace platform::sdl
