/*
 * Keeps a stack of tints and a parallel stack of key texts; push and pop change both, so key()
 * names exactly the tints that apply() runs.
 */
#include "platform/sdl/tint_chain.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform::sdl {

const std::string TintChain::kNone;

void TintChain::push(const timeline::Tint& t) {
  tints_.push_back(t);
  char buffer[256];
  // Seventeen significant digits tell any two doubles apart. A number takes at most 24 characters,
  // so eight with commas and brackets make 201 and fit.
  std::snprintf(buffer, sizeof buffer, "[%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g]",
                t.redMultiplier, t.greenMultiplier, t.blueMultiplier, t.alphaMultiplier,
                t.redOffset, t.greenOffset, t.blueOffset, t.alphaOffset);
  keys_.push_back(key() + buffer);
}

void TintChain::pop() {
  // Each pop needs an earlier push, since pop_back on an empty vector is undefined.
  tints_.pop_back();
  keys_.pop_back();
}

timeline::Tint::Rgba TintChain::apply(timeline::Tint::Rgba c) const {
  // The innermost tint was pushed last, so the walk runs backwards.
  for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
    c = it->apply(c);
  return c;
}

SDL_Color TintChain::apply(const timeline::Colour& c) const {
  timeline::Tint::Rgba out = apply(timeline::Tint::Rgba{c.r, c.g, c.b, c.a});
  return SDL_Color{out.r, out.g, out.b, out.a};
}

void TintChain::applyTo(SDL_Surface& surface) const {
  if (tints_.empty()) return;
  SDL_LockSurface(&surface);
  for (int y = 0; y < surface.h; ++y) {
    // Rows are stepped by pitch, which may exceed four bytes times the width.
    auto* row =
        static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      std::uint8_t* p = row + 4 * x;  // RGBA32 is r, g, b, a in memory order
      timeline::Tint::Rgba c = apply(timeline::Tint::Rgba{p[0], p[1], p[2], p[3]});
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  SDL_UnlockSurface(&surface);
}

}  // namespace platform::sdl
