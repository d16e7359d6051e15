#pragma once

#include <SDL2/SDL.h>

#include "platform/layout/tint_chain.h"

namespace platform::sdl {

// Tints every pixel of an RGBA32 surface in place by the chain.
void applyTints(const layout::TintChain& tints, SDL_Surface& rgba32);

}  // namespace platform::sdl
