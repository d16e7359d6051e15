#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

// One piece of a drawn frame, bottom first: a key that names everything it was made from and
// the output pixels it may change.
struct PieceExtent {
  std::uint64_t key = 0;
  SDL_Rect area{};
};

// The output rectangles that must be drawn again to turn the frame `before` into `after`: the
// areas of pieces that came, went or changed, and of pieces whose order changed against a
// piece they overlap. Overlapping or touching rectangles are merged; many become their bounds.
std::vector<SDL_Rect> changedAreas(const std::vector<PieceExtent>& before,
                                   const std::vector<PieceExtent>& after);

}  // namespace platform::sdl
