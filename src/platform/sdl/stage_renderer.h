#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/layout/pointer_look.h"
#include "platform/layout/stage_layout.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/piece_painter.h"
#include "platform/sdl/texture_formats.h"
#include "platform/sdl/texture_maker.h"
#include "timeline/stage.h"

namespace platform::sdl {

// The input state the layout shows, as the back end's input code hands it over.
using layout::PointerLook;

// Draws the stage with an SDL renderer: the stage's layout into pieces, its pictures made as
// textures, the pieces painted. Against the last frame's pieces the layout gives the rectangles
// that changed, and only those need drawing again.
class StageRenderer {
 public:
  // `outputFormat`: the pixel format of what the renderer draws on (a window's, or a surface's),
  // in which the textures are made.
  StageRenderer(SDL_Renderer& renderer, std::filesystem::path contentFolder,
                const std::filesystem::path& fontFolder, int designWidth, int designHeight,
                Uint32 outputFormat = SDL_PIXELFORMAT_RGB888);

  // Draws the whole frame; the caller presents it.
  void draw(const timeline::Stage& stage, const PointerLook& look);
  // Draws only what changed since the last frame drawn, on an output that still holds it, and
  // returns the rectangles drawn (none when nothing changed); the caller presents them.
  const std::vector<SDL_Rect>& drawChanges(const timeline::Stage& stage, const PointerLook& look);
  // A summary of all that a draw would put on screen, found without making anything: when it
  // has not changed, neither has the picture.
  std::uint64_t signature(const timeline::Stage& stage, const PointerLook& look);

  const TextureFormats& textureFormats() const { return textures_.formats(); }
  // What the textures made for drawing hold, in bytes.
  std::size_t textureBytes() const { return textures_.bytesHeld(); }

 private:
  // The output's size now; the texture maker is told it.
  SDL_Rect output();
  const std::vector<layout::Piece>& layOut(const timeline::Stage& stage, const PointerLook& look);
  // The frame whose pieces lie at `drawn` is now on the output.
  void finishFrame(std::vector<PieceExtent> drawn);

  SDL_Renderer& renderer_;
  TextureMaker textures_;
  layout::StageLayout layout_;
  PiecePainter painter_;
  SDL_Rect output_{};

  // What is on the output.
  std::vector<PieceExtent> shown_;
  SDL_Rect shownOutput_{};
  std::vector<SDL_Rect> drawn_;
};

}  // namespace platform::sdl
