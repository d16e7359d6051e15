/*
 * Repaints chosen areas of the output from a list of pieces ordered bottom to top. For each area,
 * paint finds the lowest piece that still matters, clears to black if none covers the area, and
 * hands the rest upwards to paintPiece, which clips to the overlap and draws a flat colour or a
 * texture.
 */
#include "platform/sdl/piece_painter.h"

#include "platform/sdl/texture_cache.h"

namespace platform::sdl {

namespace {

SDL_Rect sdlRect(const layout::PixelRect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

layout::PixelRect pixelRect(const SDL_Rect& r) {
  return layout::PixelRect{r.x, r.y, r.w, r.h};
}

}  // namespace

void PiecePainter::paint(const std::vector<layout::Piece>& pieces,
                         const std::vector<SDL_Rect>& areas) {
  for (const SDL_Rect& area : areas) {
    // Only what lies above the topmost piece that covers the whole area can show in it.
    const layout::PixelRect at = pixelRect(area);
    std::size_t first = pieces.size();
    // If piece 1 of 0, 1, 2 is the topmost cover, the walk stops at first = 2, and the step back
    // below makes drawing start at 1.
    while (first > 0 && !(pieces[first - 1].covers && layout::contains(pieces[first - 1].area, at)))
      --first;
    if (first == 0) {
      // The previous area's last piece may have left its own clip behind.
      SDL_RenderSetClipRect(&renderer_, &area);
      SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(&renderer_, &area);
    } else {
      --first;
    }
    for (std::size_t i = first; i < pieces.size(); ++i)
      paintPiece(pieces[i], area);
  }
  SDL_RenderSetClipRect(&renderer_, nullptr);
}

void PiecePainter::paintPiece(const layout::Piece& p, const SDL_Rect& area) {
  layout::PixelRect part;
  if (!layout::intersect(p.area, pixelRect(area), part)) return;
  const SDL_Rect clip = sdlRect(part);
  SDL_RenderSetClipRect(&renderer_, &clip);
  const SDL_Rect placement = sdlRect(p.placement);
  if (!p.picture) {
    SDL_SetRenderDrawBlendMode(&renderer_,
                               p.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
    // The whole placement is drawn and the clip cuts it, so scaling does not depend on the area.
    SDL_RenderFillRect(&renderer_, &placement);
    return;
  }
  SDL_Texture* tex = static_cast<const CachedTexture&>(*p.picture).texture.get();
  // Opaque art at full alpha is copied, not blended.
  SDL_SetTextureBlendMode(tex, p.covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // A texture keeps its blend mode and alpha between draws, so both are set each time.
  SDL_SetTextureAlphaMod(tex, p.alpha);
  const SDL_Rect source = sdlRect(p.source);
  SDL_RenderCopy(&renderer_, tex, p.source.w > 0 ? &source : nullptr, &placement);
}

}  // namespace platform::sdl
