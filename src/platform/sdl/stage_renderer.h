#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_library.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/texture_formats.h"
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
//
// A frame is first laid out as a list of pieces (fills and unscaled texture copies in whole
// pixels), each named by a key of all it was made from. Against the last frame's list that
// gives the rectangles that changed, and only those need drawing again: within each, drawing
// starts at the topmost piece that covers it opaquely, so nothing below it (nor a clear) is
// drawn. Every piece draws the same pixels whatever part of it is drawn, so a frame drawn in
// parts equals the frame drawn whole. A graphic whose key is unchanged since the last frame
// takes its pieces from that frame, so laying out a frame costs little more than the walk.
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
  // A summary of all that a draw would put on screen, found by the same walk without making
  // anything: when it has not changed, neither has the picture. The stage's revision moves on
  // every frame any clip enters, which mostly changes nothing that shows.
  std::uint64_t signature(const timeline::Stage& stage, const PointerLook& look);

  const TextureFormats& textureFormats() const { return formats_; }
  // What the textures made for drawing hold, in bytes.
  std::size_t textureBytes() const { return textures_.bytesHeld(); }

 private:
  using Transform = timeline::Transform;

  // One fill or one texture copy, at whole output pixels.
  struct Piece {
    std::uint64_t key = 0;
    SDL_Rect area{};  // every pixel it may change: its placement within its clip
    bool clipped = false;
    SDL_Rect clip{};
    CachedTexture* texture = nullptr;  // none: a fill of `colour`
    SDL_Rect source{};                 // of the texture; empty: all of it
    SDL_Rect placement{};
    SDL_Color colour{};
    Uint8 alpha = 255;
    bool covers = false;  // every pixel of `area` painted opaquely
  };

  enum class Mode { Sign, Lay };
  // Where a graphic's pieces lie in a frame's list.
  struct Span {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  void walk(const timeline::Stage& stage, const PointerLook& look, Mode mode);
  void layOut(const timeline::Stage& stage, const PointerLook& look);
  void paint(const std::vector<SDL_Rect>& areas);
  void paintPiece(const Piece& p, const SDL_Rect& area);
  void finishFrame();

  std::uint64_t pieceKey(const void* source, const Transform& t, double alpha) const;
  void layClip(const timeline::Clip& clip, const Transform& parent, double parentAlpha);
  // Lays out one graphic (or field, or slider) by `lay`, or takes its pieces from the last frame.
  template <class Lay>
  void layKeyed(std::uint64_t key, Lay&& lay);
  void layGraphic(const timeline::Graphic& g, const Transform& t, double alpha);
  void layTextField(const timeline::Clip& clip, const Transform& t, double alpha);
  void laySlider(const timeline::Clip& clip, const Transform& t, double alpha);
  void layFill(const timeline::Rect& r, SDL_Color c, double alpha, double radiusX, double radiusY);
  void layTexture(CachedTexture& tex, int x, int y, double alpha);
  void addPiece(Piece p);
  timeline::Graphic::ButtonState buttonState(const timeline::Clip& clip) const;
  // The w x h rounded shape, or only `part` of it.
  CachedTexture* roundedTexture(int w, int h, int rx, int ry, SDL_Color c,
                                const SDL_Rect* part = nullptr);
  // A copy of the image at width x height, or of only `part` of such a copy.
  CachedTexture* imageTexture(const std::string& file, int width, int height,
                              const SDL_Rect* part = nullptr);
  // wrapPixels < 0: one line, no wrapping. `width`: the width it is drawn at, which differs
  // from the rasterised one when the axes scale differently.
  CachedTexture* textTexture(const std::string& text, int pixels, bool bold,
                             const timeline::Colour& colour, int wrapPixels,
                             timeline::Graphic::Align align, double stretch);
  // A text graphic with runs or marks, laid out piece by piece; its marks' boxes come with it.
  CachedTexture* laidTextTexture(const timeline::Graphic& g, int pixels, int wrapPixels,
                                 double stretch);
  // A text's surface tinted and stretched as it is drawn, and kept.
  CachedTexture* finishText(const std::string& key, SurfaceHandle surface, double stretch);
  // Whether a text of about `area` pixels is too large to make (told once).
  bool tooLarge(double area);
  CachedTexture& keep(const std::string& key, SDL_Surface& surface, bool opaque);

  SDL_Renderer& renderer_;
  ImageLibrary images_;
  FontLibrary fonts_;
  TextureCache textures_;
  TintChain tints_;
  TextureFormats formats_;
  int designWidth_;
  int designHeight_;

  // The walk in progress.
  Mode mode_ = Mode::Sign;
  const timeline::Stage* stage_ = nullptr;
  PointerLook look_;
  std::uint64_t signature_ = 0;
  std::uint64_t graphicKey_ = 0;  // the graphic being laid out; its pieces count on from it
  bool clipping_ = false;
  SDL_Rect clip_{};
  SDL_Rect output_{};
  bool toldTooLarge_ = false;
  std::vector<Piece> pieces_;
  std::unordered_map<std::uint64_t, Span> spans_;

  // What is on the output.
  std::vector<Piece> shownPieces_;
  std::unordered_map<std::uint64_t, Span> shownSpans_;
  std::vector<PieceExtent> shown_;
  SDL_Rect shownOutput_{};
  std::vector<SDL_Rect> drawn_;
};

}  // namespace platform::sdl
