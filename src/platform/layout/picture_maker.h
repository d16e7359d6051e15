#pragma once

#include <string>

#include "platform/layout/piece.h"
#include "platform/layout/pixel_rect.h"
#include "platform/layout/tint_chain.h"
#include "timeline/clip_def.h"

namespace platform::layout {

// Text and image copies are made no larger than this many screens: what lies beyond is off
// screen, and the course's own art and text stay well within it.
inline constexpr double kMostScreens = 4;

// Makes the pictures a layout places, at the size they are drawn, and keeps them while they
// show. A picture it returns stays valid until the frame after the one that last used it.
class PictureMaker {
 public:
  virtual ~PictureMaker() = default;

  // A plain text in one style; none when nothing in it draws. wrapPixels < 0: one line, no
  // wrapping. `stretch`: how much wider than rasterised it is drawn, as the axes scale apart.
  virtual Picture* text(const std::string& text, int pixels, bool bold,
                        const timeline::Colour& colour, int wrapPixels,
                        timeline::Graphic::Align align, double stretch, const TintChain& tints) = 0;
  // A text graphic with runs or marks, laid out piece by piece; its marks' boxes come with it.
  virtual Picture* laidText(const timeline::Graphic& g, int pixels, int wrapPixels, double stretch,
                            const TintChain& tints) = 0;
  // A copy of the image at width x height, or of only `part` of such a copy.
  virtual Picture* image(const std::string& file, int width, int height, const PixelRect* part,
                         const TintChain& tints) = 0;
  // The w x h rounded shape of radii rx and ry, or only `part` of it.
  virtual Picture& rounded(int w, int h, int rx, int ry, PieceColour colour,
                           const PixelRect* part) = 0;
  // The height of a line of text at `pixels`.
  virtual int lineHeight(int pixels, bool bold) = 0;
  // A picture of the last frame is used again in this one.
  virtual void reuse(Picture& picture) = 0;
};

}  // namespace platform::layout
