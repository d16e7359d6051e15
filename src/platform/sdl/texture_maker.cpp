/*
 * Turns text, images and rounded shapes into cached textures. Each request builds a key from
 * everything that affects its pixels and returns the cached entry if there is one; otherwise it
 * renders a surface in memory, tints it where tints apply, and hands it to keep, which uploads and
 * stores it. Both kinds of text pass through finishText on the way, for tint and stretch. The
 * output size set by setOutput governs the cache budget and the largest text that is made, so it
 * has to be set before text is asked for.
 */
#include "platform/sdl/texture_maker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/sdl/library_error.h"
#include "platform/sdl/rounded_shape.h"
#include "platform/sdl/surface_tint.h"
#include "platform/sdl/text_layout.h"

namespace platform::sdl {

using layout::PixelRect;
using layout::TintChain;
using timeline::Graphic;

namespace {

// The floor of the cache budget, 6 MiB. It takes effect for outputs of fewer than 1024 * 1024
// pixels, since the budget is otherwise 6 bytes a pixel.
constexpr std::size_t kLeastTextureBytes = 6u << 20;

// Every pixel of an RGBA32 surface fully opaque.
bool opaque(SDL_Surface& s) {
  SDL_LockSurface(&s);
  bool all = true;
  for (int y = 0; y < s.h && all; ++y) {
    const auto* row =
        static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      if (row[4 * x + 3] != 255) {
        all = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(&s);
  return all;
}

int ttfAlign(Graphic::Align a) {
  switch (a) {
    case Graphic::Align::Centre:
      return TTF_WRAPPED_ALIGN_CENTER;
    case Graphic::Align::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// The closing semicolon keeps the styles of successive runs apart within one key. Bold opaque red
// gives "b255,0,0,255;".
std::string styleKey(bool bold, const timeline::Colour& c) {
  char text[48];
  std::snprintf(text, sizeof text, "%s%u,%u,%u,%u;", bold ? "b" : "", c.r, c.g, c.b, c.a);
  return text;
}

// Seventeen significant digits tell any two doubles apart, so two slightly different stretches
// never share a texture. A stretch of 1 adds nothing to the key.
std::string stretchKey(double stretch) {
  char text[32] = "";
  if (stretch != 1) std::snprintf(text, sizeof text, "%.17g", stretch);
  return text;
}

}  // namespace

TextureMaker::TextureMaker(SDL_Renderer& renderer, std::filesystem::path contentFolder,
                           const std::filesystem::path& fontFolder, Uint32 outputFormat)
    : renderer_(renderer),
      images_(std::move(contentFolder)),
      fonts_(fontFolder),
      formats_(textureFormatsFor(outputFormat)) {}

// Until this is called the output counts as 0 by 0, and tooLarge then refuses every text with a
// positive area.
void TextureMaker::setOutput(int width, int height) {
  if (width != outputWidth_ || height != outputHeight_) {
    // A screen and a half of pixels: all a frame draws, and a little of what the last ones showed.
    textures_.setBudget(std::max<std::size_t>(kLeastTextureBytes, std::size_t{6} * width * height));
  }
  outputWidth_ = width;
  outputHeight_ = height;
}

// The cast is unchecked: the picture must be one this maker returned, and its entry must still be
// in the cache.
void TextureMaker::reuse(layout::Picture& picture) {
  textures_.markUsed(static_cast<CachedTexture&>(picture));
}

int TextureMaker::lineHeight(int pixels, bool bold) {
  return TTF_FontHeight(&fonts_.font(pixels, bold));
}

// Uploads a surface as a texture and stores it under `key`. The caller keeps the surface and may
// free it afterwards. `opaque` must be true only if every alpha is 255, as the format chosen for
// it carries no transparency.
CachedTexture& TextureMaker::keep(const std::string& key, SDL_Surface& surface, bool opaque) {
  // Made in the format it is drawn on, so that drawing converts nothing; converted straight
  // into the texture, with no copy between.
  Uint32 format = opaque ? formats_.opaque : formats_.translucent;
  // Streaming access is what allows the texture to be locked and written directly.
  TextureHandle texture(
      SDL_CreateTexture(&renderer_, format, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h));
  if (!texture) throwSdlError("SDL_CreateTexture");
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0)
    throwSdlError("SDL_LockTexture");
  // The result is held until the texture is unlocked, so that a failed conversion does not throw
  // with the lock still held.
  int converted = SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels,
                                    surface.pitch, format, pixels, pitch);
  SDL_UnlockTexture(texture.get());
  if (converted != 0) throwSdlError("SDL_ConvertPixels");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  CachedTexture& made = textures_.insert(key, std::move(texture));
  made.opaque = opaque;
  // Right for pictures that are not stretched; finishText overwrites it for text.
  made.rasterWidth = made.width;
  return made;
}

layout::Picture& TextureMaker::rounded(int w, int h, int rx, int ry, layout::PieceColour c,
                                       const PixelRect* part) {
  char key[160];
  // `made` is the length written so far, and so the place where the suffix for a part is appended.
  int made = std::snprintf(key, sizeof key, "rounded|%d|%d|%d|%d|%u,%u,%u,%u", w, h, rx, ry, c.r,
                           c.g, c.b, c.a);
  if (part) {
    std::snprintf(key + made, sizeof key - made, "|part %d,%d,%d,%d", part->x, part->y, part->w,
                  part->h);
  }
  if (CachedTexture* hit = textures_.find(key)) return *hit;
  const SDL_Rect shown = part ? SDL_Rect{part->x, part->y, part->w, part->h} : SDL_Rect{0, 0, w, h};
  // The shape is described at its full size and only the `shown` window of it is rendered, so a
  // part keeps the corners of the whole.
  SurfaceHandle shape =
      roundedShape(w, h, rx, ry, SDL_Color{c.r, c.g, c.b, c.a}, formats_.translucent, shown);
  return keep(key, *shape, false);
}

// `width` and `height` are the size of the whole image as drawn, and `part` is a rectangle within
// that size. Returns null when the library has no surface for the file.
layout::Picture* TextureMaker::image(const std::string& file, int width, int height,
                                     const PixelRect* part, const TintChain& tints) {
  std::string key = "image|" + file + "|" + std::to_string(width) + "x" + std::to_string(height) +
                    "|" + tints.key();
  if (part) {
    key += "|part " + std::to_string(part->x) + "," + std::to_string(part->y) + "," +
           std::to_string(part->w) + "," + std::to_string(part->h);
  }
  if (CachedTexture* hit = textures_.find(key)) return hit;
  SDL_Surface* source = images_.surface(file);
  if (!source) return nullptr;
  SDL_Rect from{0, 0, source->w, source->h};
  if (part) {
    // The source pixels under the part, at least one.
    double fx = double(source->w) / width, fy = double(source->h) / height;
    // A source 400 wide drawn at 100 has fx = 4, so a part at x 10, 25 wide, reads 100 source
    // pixels from 40. Enlarged from 10 to 100, a part 5 wide covers half a source pixel, which is
    // rounded up to 1. Holding x to w - 1 leaves room for that one pixel.
    from.x = std::clamp(static_cast<int>(part->x * fx), 0, source->w - 1);
    from.y = std::clamp(static_cast<int>(part->y * fy), 0, source->h - 1);
    from.w = std::clamp(static_cast<int>(std::ceil(part->w * fx)), 1, source->w - from.x);
    from.h = std::clamp(static_cast<int>(std::ceil(part->h * fy)), 1, source->h - from.y);
    // From here on the size is the part's own; the key above already holds the full size.
    width = part->w;
    height = part->h;
  }
  SurfaceHandle sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!sized) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  if (part) {
    if (SDL_SoftStretchLinear(source, &from, sized.get(), nullptr) != 0)
      throwSdlError("SDL_SoftStretchLinear");
  } else if (source->w == width && source->h == height) {
    // Without blending, the source's alpha is copied as it is instead of being mixed with the
    // clear target.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(source, nullptr, sized.get(), nullptr) != 0)
      throwSdlError("SDL_BlitSurface");
  } else if (SDL_SoftStretchLinear(source, nullptr, sized.get(), nullptr) != 0) {
    throwSdlError("SDL_SoftStretchLinear");
  }
  images_.trim();  // a large source goes before its copy's texture is made
  applyTints(tints, *sized);
  // Opacity is judged after tinting, because a tint can change alpha too.
  return &keep(key, *sized, opaque(*sized));
}

layout::Picture* TextureMaker::text(const std::string& text, int pixels, bool bold,
                                    const timeline::Colour& colour, int wrapPixels,
                                    Graphic::Align align, double stretch, const TintChain& tints) {
  if (text.empty()) return nullptr;
  // The text comes last, so that separators inside it cannot be taken for those between the
  // fields.
  std::string key = "text|" + std::to_string(pixels) + "|" + styleKey(bold, colour) + "|" +
                    std::to_string(wrapPixels) + "|" + std::to_string(static_cast<int>(align)) +
                    "|" + stretchKey(stretch) + "|" + tints.key() + "|" + text;
  if (CachedTexture* hit = textures_.find(key)) return hit;
  TTF_Font& font = fonts_.font(pixels, bold);
  // The alignment is a setting of the font, which other texts share, so it is set again before
  // each rendering.
  TTF_SetFontWrappedAlign(&font, ttfAlign(align));
  SDL_Color fg{colour.r, colour.g, colour.b, colour.a};
  // A text that fits on one line is made just as wide as it is: a wrapped surface is as wide
  // as the box, and blending its empty part costs as much as the letters.
  int oneLine = 0;
  if (TTF_SizeUTF8(&font, text.c_str(), &oneLine, nullptr) != 0) return nullptr;
  // Wrapped or not, the surface holds about the text's one-line length times a line's height,
  // and a box's width for each line break; never make one of several screens.
  double breaks = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  // A text 900 wide on one line, with 2 line breaks, a wrap of 300 and a line skip of 20, counts
  // as (900 + 2 * 300) * 20 = 30000 pixels. A negative wrap counts as 0.
  double area = (oneLine + breaks * std::max(wrapPixels, 0)) * TTF_FontLineSkip(&font);
  if (tooLarge(area)) return nullptr;
  // A line break forces the wrapped path even for a short text, unless wrapping is off.
  bool fits = wrapPixels < 0 || (text.find('\n') == std::string::npos && oneLine <= wrapPixels);
  SurfaceHandle surface(fits ? TTF_RenderUTF8_Blended(&font, text.c_str(), fg)
                             : TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), fg,
                                                              static_cast<Uint32>(wrapPixels)));
  if (!surface) return nullptr;  // nothing drawable in it (only blanks, say)
  return finishText(key, std::move(surface), stretch, tints);
}

bool TextureMaker::tooLarge(double area) {
  if (area <= layout::kMostScreens * outputWidth_ * outputHeight_) return false;
  if (!toldTooLarge_) {
    std::fprintf(stderr, "english-course: a text too large for the screen is not drawn\n");
    toldTooLarge_ = true;
  }
  return true;
}

// Unlike text, this places its own lines, and so can report where the marked bytes landed. The
// marks are stored in the cached picture, so a hit returns them without laying anything out.
layout::Picture* TextureMaker::laidText(const Graphic& g, int pixels, int wrapPixels,
                                        double stretch, const TintChain& tints) {
  if (g.text.empty()) return nullptr;
  // Named by all that shapes its pixels and its marks' boxes.
  std::string key = "laid|" + std::to_string(pixels) + "|" + std::to_string(wrapPixels) + "|" +
                    std::to_string(static_cast<int>(g.align)) + "|" + stretchKey(stretch) + "|" +
                    tints.key() + "|" + styleKey(g.bold, g.colour);
  // Run lengths are in the key because the same text and styles can be divided at different bytes.
  for (const timeline::TextRun& run : g.runs)
    key += std::to_string(run.text.size()) + styleKey(run.bold, run.colour);
  for (const timeline::TextMark& mark : g.marks)
    key += std::to_string(mark.from) + "-" + std::to_string(mark.to) + ",";
  key += "|" + g.text;
  if (CachedTexture* hit = textures_.find(key)) return hit;
  TextLayout layout(fonts_, g, pixels, g.runs.empty() ? wrapPixels : -1);
  if (tooLarge(static_cast<double>(layout.width()) * layout.height())) return nullptr;
  SurfaceHandle surface = layout.draw();
  if (!surface) return nullptr;
  CachedTexture* made = finishText(key, std::move(surface), stretch, tints);
  if (!made) return nullptr;
  for (std::size_t i = 0; i < g.marks.size(); ++i) {
    // A mark that spans several lines adds one entry for each, all with the same index i. The
    // boxes stay in pixels before stretching, the scale that rasterWidth records.
    for (const TextLayout::Box& box : layout.boxesOf(g.marks[i].from, g.marks[i].to)) {
      const PixelRect area{box.area.x, box.area.y, box.area.w, box.area.h};
      made->marks.push_back({i, area, box.roomLeft, box.roomRight});
    }
  }
  return made;
}

// Tints, then stretches, then keeps the surface. Returns null when the stretch leaves less than
// one pixel of width.
CachedTexture* TextureMaker::finishText(const std::string& key, SurfaceHandle surface,
                                        double stretch, const TintChain& tints) {
  if (!tints.empty()) {
    // applyTints reads bytes in r, g, b, a order, so the rendered text is first brought into that
    // layout.
    SurfaceHandle rgba = convertSurface(*surface, SDL_PIXELFORMAT_RGBA32);
    applyTints(tints, *rgba);
    surface = std::move(rgba);
  }
  const int rasterWidth = surface->w;
  // Only the width is stretched: 200 pixels at 1.25 become 250, at the same height.
  const int drawnWidth = layout::whole(rasterWidth * stretch);
  if (drawnWidth < 1) return nullptr;
  if (drawnWidth != rasterWidth) {
    // Stretched once here, so that every draw is an unscaled copy (which draws the same pixels
    // in any part of it). Into another pixel layout, so that SDL samples the nearest pixels
    // just as its scaled copies onto the screen do (a copy within one layout steps otherwise).
    Uint32 other = surface->format->format == SDL_PIXELFORMAT_ABGR8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                       : SDL_PIXELFORMAT_ABGR8888;
    SurfaceHandle wide(SDL_CreateRGBSurfaceWithFormat(0, drawnWidth, surface->h, 32, other));
    if (!wide) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(surface.get(), nullptr, wide.get(), nullptr) != 0)
      throwSdlError("SDL_BlitScaled");
    surface = std::move(wide);
  }
  CachedTexture& made = keep(key, *surface, false);
  // keep has just set this to the stretched width; the width before stretching is put back.
  made.rasterWidth = rasterWidth;
  return &made;
}

}  // namespace platform::sdl
