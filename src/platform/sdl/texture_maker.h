#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/layout/picture_maker.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/texture_formats.h"

namespace platform::sdl {

// Makes a layout's pictures as textures of an SDL renderer: text rasterised by SDL_ttf, rounded
// shapes, and images scaled to the size they are drawn, each tinted as it shows and kept in a
// texture cache by a key of all it was made from. Every picture it returns is a CachedTexture.
class TextureMaker final : public layout::PictureMaker {
 public:
  // `outputFormat`: the pixel format of what the renderer draws on (a window's, or a surface's),
  // in which the textures are made.
  TextureMaker(SDL_Renderer& renderer, std::filesystem::path contentFolder,
               const std::filesystem::path& fontFolder, Uint32 outputFormat);

  // The size of the output the next frame is drawn on: the cache holds about what it shows.
  void setOutput(int width, int height);
  // After each drawn frame; what it drew is kept.
  void endDraw() { textures_.endDraw(); }

  const TextureFormats& formats() const { return formats_; }
  // What the textures made hold, in bytes.
  std::size_t bytesHeld() const { return textures_.bytesHeld(); }

  layout::Picture* text(const std::string& text, int pixels, bool bold,
                        const timeline::Colour& colour, int wrapPixels,
                        timeline::Graphic::Align align, double stretch,
                        const layout::TintChain& tints) override;
  layout::Picture* laidText(const timeline::Graphic& g, int pixels, int wrapPixels, double stretch,
                            const layout::TintChain& tints) override;
  layout::Picture* image(const std::string& file, int width, int height,
                         const layout::PixelRect* part, const layout::TintChain& tints) override;
  layout::Picture& rounded(int w, int h, int rx, int ry, layout::PieceColour colour,
                           const layout::PixelRect* part) override;
  int lineHeight(int pixels, bool bold) override;
  void reuse(layout::Picture& picture) override;

 private:
  // A text's surface tinted and stretched as it is drawn, and kept.
  CachedTexture* finishText(const std::string& key, SurfaceHandle surface, double stretch,
                            const layout::TintChain& tints);
  // Whether a text of about `area` pixels is too large to make (told once).
  bool tooLarge(double area);
  CachedTexture& keep(const std::string& key, SDL_Surface& surface, bool opaque);

  SDL_Renderer& renderer_;
  ImageLibrary images_;
  FontLibrary fonts_;
  TextureCache textures_;
  TextureFormats formats_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  bool toldTooLarge_ = false;
};

}  // namespace platform::sdl
