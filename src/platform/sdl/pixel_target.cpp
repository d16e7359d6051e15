#include "platform/sdl/pixel_target.h"

#include <algorithm>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

PixelTarget::PixelTarget(Uint32 format) : format_(format) {
  stand_.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format_));
  if (!stand_) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  renderer_.reset(SDL_CreateSoftwareRenderer(stand_.get()));
  if (!renderer_) throwSdlError("SDL_CreateSoftwareRenderer");
  fitTo(1, 1);
}

bool PixelTarget::fitTo(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (picture_ && width == width_ && height == height_) return false;
  // Let go of the old picture first: a phone's screen of pixels is tens of megabytes.
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  picture_.reset();
  picture_.reset(
      SDL_CreateTexture(renderer_.get(), format_, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!picture_) throwSdlError("SDL_CreateTexture");
  if (SDL_SetRenderTarget(renderer_.get(), picture_.get()) != 0)
    throwSdlError("SDL_SetRenderTarget");
  width_ = width;
  height_ = height;
  return true;
}

const std::vector<std::uint8_t>& PixelTarget::readRgba(const SDL_Rect& area) {
  rgba_.resize(static_cast<std::size_t>(std::max(area.w, 0)) *
               static_cast<std::size_t>(std::max(area.h, 0)) * 4);
  if (rgba_.empty()) return rgba_;
  // Into a format with alpha from one without: every pixel comes out opaque.
  if (SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGBA32, rgba_.data(),
                           area.w * 4) != 0)
    throwSdlError("SDL_RenderReadPixels");
  return rgba_;
}

}  // namespace platform::sdl
