#include "platform/sdl/rounded_shape.h"

#include <cstdint>
#include <vector>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

namespace {

// How many of the 16 samples of pixel m (0 <= m < 2r on an axis pair) fall inside the ellipse
// that fills a 2rx x 2ry box.
int insideEllipse(int mx, int my, int rx, int ry) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      double dx = (mx + (sx + 0.5) / 4 - rx) / rx, dy = (my + (sy + 0.5) / 4 - ry) / ry;
      inside += dx * dx + dy * dy <= 1;
    }
  }
  return inside;
}

// Where a pixel of a side of `size` falls in the corner ellipse's box of 2r, or -1 in the
// straight part between the corners.
int inCorner(int at, int size, int r) {
  if (at < r) return at;
  if (at >= size - r) return at - (size - 2 * r);
  return -1;
}

}  // namespace

SurfaceHandle roundedShape(int w, int h, int rx, int ry, SDL_Color colour, Uint32 format) {
  return roundedShape(w, h, rx, ry, colour, format, SDL_Rect{0, 0, w, h});
}

SurfaceHandle roundedShape(int w, int h, int rx, int ry, SDL_Color colour, Uint32 format,
                           const SDL_Rect& part) {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, format));
  if (!surface) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  // The alpha of each of the 17 coverages, as colour modulation would scale it.
  std::vector<Uint32> pixel(17);
  for (int inside = 0; inside <= 16; ++inside) {
    auto coverage = static_cast<Uint32>(inside * 255 / 16);
    auto alpha = static_cast<Uint8>(coverage * colour.a / 255);
    pixel[inside] = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, alpha);
  }
  SDL_LockSurface(surface.get());
  for (int y = part.y; y < part.y + part.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y - part.y) * surface->pitch);
    int my = inCorner(y, h, ry);
    for (int x = part.x; x < part.x + part.w; ++x) {
      int mx = inCorner(x, w, rx);
      row[x - part.x] = pixel[mx < 0 || my < 0 ? 16 : insideEllipse(mx, my, rx, ry)];
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace platform::sdl
