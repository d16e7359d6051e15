#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/layout/picture_maker.h"
#include "platform/layout/piece.h"
#include "platform/layout/pixel_rect.h"
#include "platform/layout/pointer_look.h"
#include "platform/layout/tint_chain.h"
#include "timeline/stage.h"

namespace platform::layout {

// What to draw where for a frame of the stage: the design stretched to the output by separate
// horizontal and vertical factors from the top-left corner, as a list of pieces (fills and
// unscaled picture copies in whole pixels), bottom first, each named by a key of all it was made
// from. Text is made at the output's real scale so that it stays sharp on any window.
//
// A graphic whose key is unchanged since the frame shown takes its pieces from that frame, so
// laying out a frame costs little more than the walk over the clips.
class StageLayout {
 public:
  StageLayout(int designWidth, int designHeight);
  // Another arrangement of the content, whose design has that size, is on the stage now.
  void setDesignSize(int designWidth, int designHeight);

  // A summary of all that the layout would put on an output of that size, found by the same walk
  // without making anything: when it has not changed, neither has the picture. The stage's
  // revision moves on every frame any clip enters, which mostly changes nothing that shows.
  std::uint64_t signature(const timeline::Stage& stage, const PointerLook& look, int outputWidth,
                          int outputHeight);
  // Lays out a frame for an output of that size, its pictures made by `maker`.
  const std::vector<Piece>& layOut(const timeline::Stage& stage, const PointerLook& look,
                                   int outputWidth, int outputHeight, PictureMaker& maker);
  const std::vector<Piece>& pieces() const { return pieces_; }
  // The output the last walk was for.
  const PixelRect& output() const { return output_; }
  // The frame laid out last is now the one on screen, whose pieces the next frame may reuse.
  void shown();

 private:
  using Transform = timeline::Transform;

  // Where a graphic's pieces lie in a frame's list.
  struct Span {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  // Calls `visit(key, lay)` for each graphic (or field, or slider) that shows, in drawing order,
  // where `lay()` lays it out.
  template <class Visit>
  void walk(const timeline::Stage& stage, const PointerLook& look, int outputWidth,
            int outputHeight, Visit&& visit);
  template <class Visit>
  void walkClip(const timeline::Clip& clip, const Transform& parent, double parentAlpha,
                Visit& visit);
  std::uint64_t pieceKey(const void* source, const Transform& t, double alpha) const;
  timeline::Graphic::ButtonState buttonState(const timeline::Clip& clip) const;

  // Lays out one graphic by `lay`, or takes its pieces from the frame shown.
  template <class Lay>
  void layKeyed(std::uint64_t key, Lay&& lay);
  void layGraphic(const timeline::Graphic& g, const Transform& t, double alpha);
  void layText(const timeline::Graphic& g, const timeline::Rect& out, const Transform& t,
               double alpha);
  void layTextField(const timeline::Clip& clip, const Transform& t, double alpha);
  void laySlider(const timeline::Clip& clip, const Transform& t, double alpha);
  void layPlot(const timeline::Clip& clip, const Transform& t, double alpha);
  // The keyboard focus's ring round `inner`, a box in output pixels.
  void layFocusRing(timeline::Rect inner, const Transform& toOutput);
  void layFill(const timeline::Rect& r, PieceColour c, double alpha, double radiusX,
               double radiusY);
  void layPicture(Picture& picture, int x, int y, double alpha);
  void addPiece(Piece p);

  int designWidth_;
  int designHeight_;

  // The walk in progress.
  const timeline::Stage* stage_ = nullptr;
  PointerLook look_;
  PictureMaker* maker_ = nullptr;
  TintChain tints_;
  std::uint64_t graphicKey_ = 0;  // the graphic being laid out; its pieces count on from it
  bool clipping_ = false;
  PixelRect clip_{};
  PixelRect output_{};
  std::vector<Piece> pieces_;
  std::unordered_map<std::uint64_t, Span> spans_;

  // The frame on screen.
  std::vector<Piece> shownPieces_;
  std::unordered_map<std::uint64_t, Span> shownSpans_;
};

}  // namespace platform::layout
