#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/font_library.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/tint_chain.h"
#include "timeline/stage.h"

namespace platform::sdl {

// What input state shows on screen beside the stage itself.
struct PointerLook {
  const timeline::Clip* pressed = nullptr;       // a button held down
  const timeline::Clip* focusedField = nullptr;  // the editable field that takes typing
  bool caretShown = false;                       // the blinking caret, in its on phase
};

// Draws the stage with an SDL renderer: the design stretched to the output by separate
// horizontal and vertical factors from the top-left corner. Text is rasterised at the output's
// real scale so that it stays sharp on any window.
class StageRenderer {
 public:
  StageRenderer(SDL_Renderer& renderer, std::filesystem::path contentFolder,
                const std::filesystem::path& fontFolder, int designWidth, int designHeight);

  // Clears and draws one frame; the caller presents it.
  void draw(const timeline::Stage& stage, const PointerLook& look);
  // A summary of all that draw() would put on screen, found by the same walk without drawing:
  // when it has not changed, neither has the picture. The stage's revision moves on every
  // frame any clip enters, which mostly changes nothing that shows.
  std::uint64_t signature(const timeline::Stage& stage, const PointerLook& look);

 private:
  using Transform = timeline::Transform;

  // Draws, or with `signature` sums up what would be drawn.
  void walk(const timeline::Stage& stage, const PointerLook& look, std::uint64_t* signature);
  void mix(std::uint64_t value);
  void mix(double value);
  void mixPiece(const void* piece, const Transform& t, double alpha);
  void drawClip(const timeline::Clip& clip, const Transform& parent, double parentAlpha);
  void drawGraphic(const timeline::Graphic& g, const Transform& t, double alpha);
  void drawTextField(const timeline::Clip& clip, const Transform& t, double alpha);
  void drawSlider(const timeline::Clip& clip, const Transform& t, double alpha);
  void fillRect(const timeline::Rect& r, SDL_Color c, double alpha, double radiusX, double radiusY);
  CachedTexture& cornerMask(int radiusX, int radiusY);
  void drawTexture(CachedTexture& tex, const SDL_FRect& dst, double alpha);
  timeline::Graphic::ButtonState buttonState(const timeline::Clip& clip) const;
  // A copy of the image at width x height, or of only `part` of such a copy.
  CachedTexture* imageTexture(const std::string& file, int width, int height,
                              const SDL_Rect* part = nullptr);
  // wrapPixels < 0: one line, no wrapping.
  CachedTexture* textTexture(const std::string& text, int pixels, bool bold,
                             const timeline::Colour& colour, int wrapPixels,
                             timeline::Graphic::Align align);

  SDL_Renderer& renderer_;
  ImageLibrary images_;
  FontLibrary fonts_;
  TextureCache textures_;
  TintChain tints_;
  int designWidth_;
  int designHeight_;
  int outputWidth_ = 1, outputHeight_ = 1;  // of the frame being drawn
  bool toldTooLarge_ = false;
  const timeline::Stage* stage_ = nullptr;
  PointerLook look_;
  std::uint64_t* signature_ = nullptr;
};

}  // namespace platform::sdl
