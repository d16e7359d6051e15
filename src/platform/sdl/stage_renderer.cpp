/*
 * Turns a stage into pixels: the layout cuts it into pieces, the painter paints them within given
 * rectangles, and the pieces' extents are kept for the next frame. Full and partial draws share
 * this path and differ in the rectangles they paint. Both record the frame at the end, so a
 * partial draw compares against whichever came last.
 */
#include "platform/sdl/stage_renderer.h"

#include <utility>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

StageRenderer::StageRenderer(SDL_Renderer& renderer, std::filesystem::path contentFolder,
                             const std::filesystem::path& fontFolder, int designWidth,
                             int designHeight, Uint32 outputFormat)
    : renderer_(renderer),
      textures_(renderer, std::move(contentFolder), fontFolder, outputFormat),
      layout_(designWidth, designHeight),
      painter_(renderer) {}

SDL_Rect StageRenderer::output() {
  int width = 0, height = 0;
  // A failure throws before the texture maker or output_ changes, so both keep the last size read.
  if (SDL_GetRendererOutputSize(&renderer_, &width, &height) != 0)
    throwSdlError("SDL_GetRendererOutputSize");
  textures_.setOutput(width, height);
  output_ = SDL_Rect{0, 0, width, height};
  return output_;
}

namespace {

std::vector<PieceExtent> extentsOf(const std::vector<layout::Piece>& pieces) {
  std::vector<PieceExtent> extents;
  extents.reserve(pieces.size());
  for (const layout::Piece& p : pieces)
    extents.push_back({p.key, SDL_Rect{p.area.x, p.area.y, p.area.w, p.area.h}});
  return extents;
}

}  // namespace

void StageRenderer::draw(const timeline::Stage& stage, const PointerLook& look) {
  const std::vector<layout::Piece>& pieces = layOut(stage, look);
  // layOut() has just refreshed output_, so this one rectangle covers the output at its present
  // size.
  painter_.paint(pieces, {output_});
  finishFrame(extentsOf(pieces));
}

const std::vector<SDL_Rect>& StageRenderer::drawChanges(const timeline::Stage& stage,
                                                        const PointerLook& look) {
  const std::vector<layout::Piece>& pieces = layOut(stage, look);
  std::vector<PieceExtent> now = extentsOf(pieces);
  std::vector<SDL_Rect> areas;
  // Old extents say nothing about an output of another size: going from 800x600 to 1024x600
  // repaints everything, as does having no recorded pieces.
  if (SDL_RectEquals(&output_, &shownOutput_) && !shown_.empty()) {
    areas = changedAreas(shown_, now);
  } else {
    areas.push_back(output_);
  }
  painter_.paint(pieces, areas);
  finishFrame(std::move(now));
  // Kept in a member because the caller gets a reference, which the next drawChanges() overwrites.
  drawn_ = std::move(areas);
  return drawn_;
}

std::uint64_t StageRenderer::signature(const timeline::Stage& stage, const PointerLook& look) {
  // Refreshes output_ but not shownOutput_, so a later drawChanges() still notices a resize.
  const SDL_Rect out = output();
  return layout_.signature(stage, look, out.w, out.h);
}

const std::vector<layout::Piece>& StageRenderer::layOut(const timeline::Stage& stage,
                                                        const PointerLook& look) {
  const SDL_Rect out = output();
  return layout_.layOut(stage, look, out.w, out.h, textures_);
}

void StageRenderer::finishFrame(std::vector<PieceExtent> drawn) {
  shown_ = std::move(drawn);
  shownOutput_ = output_;
  // Every texture the pieces shown name was used in this draw, so it outlives the draw's end.
  layout_.shown();
  textures_.endDraw();
}

}  // namespace platform::sdl
