/*
 * Runs the pixels of a surface through a tint chain in place, one at a time, and leaves the
 * surface untouched when the chain is empty.
 */
#include "platform/sdl/surface_tint.h"

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

void applyTints(const layout::TintChain& tints, SDL_Surface& surface) {
  if (tints.empty()) return;
  SDL_LockSurface(&surface);
  for (int y = 0; y < surface.h; ++y) {
    // Rows are stepped by the pitch, which can exceed 4 * w.
    auto* row =
        static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      std::uint8_t* p = row + 4 * x;  // RGBA32 is r, g, b, a in memory order
      timeline::Tint::Rgba c = tints.apply(timeline::Tint::Rgba{p[0], p[1], p[2], p[3]});
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  SDL_UnlockSurface(&surface);
}

}  // namespace platform::sdl
