#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/layout/piece.h"

namespace platform::sdl {

// Draws a frame's pieces with an SDL renderer, in given areas of the output only. Within each
// area drawing starts at the topmost piece that covers it opaquely, so nothing below it (nor a
// clear) is drawn. Every piece draws the same pixels whatever part of it is drawn, so a frame
// drawn in parts equals the frame drawn whole. The pieces' pictures are a TextureMaker's.
class PiecePainter {
 public:
  explicit PiecePainter(SDL_Renderer& renderer) : renderer_(renderer) {}

  void paint(const std::vector<layout::Piece>& pieces, const std::vector<SDL_Rect>& areas);

 private:
  void paintPiece(const layout::Piece& p, const SDL_Rect& area);

  SDL_Renderer& renderer_;
};

}  // namespace platform::sdl
