#include "platform/sdl/stage_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/sdl/library_error.h"
#include "platform/sdl/slider_geometry.h"

namespace platform::sdl {

using timeline::Clip;
using timeline::Graphic;
using timeline::Rect;

namespace {

constexpr double kFieldPadding = 4;  // design pixels between a field's box and its text
// No piece is drawn at a size or place beyond this many output pixels (a box, a scale or a
// design size of the content that no screen can show): rounding it to whole pixels would
// overflow.
constexpr double kFarthestPixel = 1e7;
// Text and image copies are made no larger than this many screens: what lies beyond is off
// screen, and the course's own art and text stay well within it.
constexpr double kMostScreens = 4;

bool drawable(const Rect& r) {
  for (double v : {r.x, r.y, r.w, r.h}) {
    if (!(std::abs(v) <= kFarthestPixel)) return false;  // NaN too
  }
  return !r.empty();
}

bool within(const Clip* inner, const Clip& outer) {
  for (const Clip* c = inner; c; c = c->parent()) {
    if (c == &outer) return true;
  }
  return false;
}

Uint8 alphaByte(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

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

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer& renderer, std::filesystem::path contentFolder,
                             const std::filesystem::path& fontFolder, int designWidth,
                             int designHeight)
    : renderer_(renderer),
      images_(std::move(contentFolder)),
      fonts_(fontFolder),
      designWidth_(designWidth),
      designHeight_(designHeight) {}

void StageRenderer::draw(const timeline::Stage& stage, const PointerLook& look) {
  walk(stage, look, nullptr);
  textures_.endDraw();
}

std::uint64_t StageRenderer::signature(const timeline::Stage& stage, const PointerLook& look) {
  std::uint64_t sum = 14695981039346656037ull;
  walk(stage, look, &sum);
  return sum;
}

void StageRenderer::mix(std::uint64_t value) {
  *signature_ = (*signature_ ^ value) * 1099511628211ull;
}

void StageRenderer::mix(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  mix(bits);
}

void StageRenderer::mixPiece(const void* piece, const Transform& t, double alpha) {
  mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(piece)));
  for (double v : {t.x, t.y, t.scaleX, t.scaleY, alpha})
    mix(v);
  if (!tints_.empty()) mix(static_cast<std::uint64_t>(std::hash<std::string>{}(tints_.key())));
}

void StageRenderer::walk(const timeline::Stage& stage, const PointerLook& look,
                         std::uint64_t* signature) {
  stage_ = &stage;
  look_ = look;
  signature_ = signature;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(&renderer_, &width, &height) != 0)
    throwSdlError("SDL_GetRendererOutputSize");
  outputWidth_ = std::max(width, 1);
  outputHeight_ = std::max(height, 1);
  if (signature_) {
    mix(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  } else {
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
  }
  // Exact fit: each axis by its own factor, from the top-left corner.
  Transform toOutput{0, 0, static_cast<double>(width) / designWidth_,
                     static_cast<double>(height) / designHeight_};
  if (stage.root()) drawClip(*stage.root(), toOutput, 1);
  stage_ = nullptr;
  signature_ = nullptr;
}

Graphic::ButtonState StageRenderer::buttonState(const Clip& clip) const {
  if (!clip.def().button) return Graphic::ButtonState::Up;
  bool over = within(stage_->hovered(), clip);
  Graphic::ButtonState state = Graphic::ButtonState::Up;
  if (over && within(look_.pressed, clip)) {
    state = Graphic::ButtonState::Down;
  } else if (over) {
    state = Graphic::ButtonState::Over;
  }
  // A button drawn with no look for this state keeps its up look.
  for (const auto& g : clip.def().graphics) {
    if (g.state == state && g.frames.contains(clip.currentFrame())) return state;
  }
  return Graphic::ButtonState::Up;
}

void StageRenderer::drawClip(const Clip& clip, const Transform& parent, double parentAlpha) {
  if (!clip.visible()) return;
  timeline::KeyFrame k = clip.displayProperties();
  Transform t = parent.then(Transform{k.x, k.y, k.scaleX, k.scaleY});
  double alpha = parentAlpha * k.alpha;
  // Nothing at alpha 0 shows, unless a tint's alpha offset brings it back.
  if (alpha <= 0 && tints_.empty() && !clip.tint()) return;
  if (clip.tint()) tints_.push(*clip.tint());

  Graphic::ButtonState state = buttonState(clip);
  for (const Graphic& g : clip.def().graphics) {
    if (!g.frames.contains(clip.currentFrame())) continue;
    if (g.state != Graphic::ButtonState::Any && g.state != state) continue;
    if (signature_) {
      mixPiece(&g, t, alpha);
    } else {
      drawGraphic(g, t, alpha);
    }
  }
  if (signature_ && (clip.isTextField() || clip.isSlider())) {
    mixPiece(&clip, t, alpha);
    mix(static_cast<std::uint64_t>(std::hash<std::string>{}(clip.text())));
    mix(clip.sliderValue());
    bool focused = look_.focusedField == &clip;
    mix(static_cast<std::uint64_t>(focused) << 1 |
        static_cast<std::uint64_t>(focused && look_.caretShown));
  } else {
    if (clip.isTextField()) drawTextField(clip, t, alpha);
    if (clip.isSlider()) drawSlider(clip, t, alpha);
  }
  for (const auto& kid : clip.children())
    drawClip(*kid, t, alpha);

  if (clip.tint()) tints_.pop();
}

void StageRenderer::drawGraphic(const Graphic& g, const Transform& t, double alpha) {
  Rect out = t.apply(g.box);
  if (!drawable(out)) return;
  switch (g.kind) {
    case Graphic::Kind::Rect:
      fillRect(out, tints_.apply(g.colour), alpha, g.cornerRadius * t.scaleX,
               g.cornerRadius * t.scaleY);
      break;
    case Graphic::Kind::Image: {
      // Whole pixels, and a copy made at that size: the software renderer blends an unscaled
      // copy several times faster than it filters a scaled one.
      int x = static_cast<int>(std::lround(out.x)), y = static_cast<int>(std::lround(out.y));
      int w = static_cast<int>(std::lround(out.x + out.w)) - x,
          h = static_cast<int>(std::lround(out.y + out.h)) - y;
      if (w < 1 || h < 1) return;
      if (w > kMostScreens * outputWidth_ || h > kMostScreens * outputHeight_) {
        // Far larger than the screen: a copy of only the part on screen.
        SDL_Rect whole{x, y, w, h}, screen{0, 0, outputWidth_, outputHeight_}, shown;
        if (!SDL_IntersectRect(&whole, &screen, &shown)) return;
        SDL_Rect part{shown.x - x, shown.y - y, shown.w, shown.h};
        if (CachedTexture* tex = imageTexture(g.file, w, h, &part)) {
          drawTexture(*tex,
                      SDL_FRect{float(shown.x), float(shown.y), float(shown.w), float(shown.h)},
                      alpha);
        }
        break;
      }
      if (CachedTexture* tex = imageTexture(g.file, w, h)) {
        drawTexture(*tex, SDL_FRect{float(x), float(y), float(w), float(h)}, alpha);
      }
      break;
    }
    case Graphic::Kind::Text: {
      // Rasterised at the vertical scale and wrapped at the box width at that scale, so lines
      // break where they do at design size; the horizontal factor then stretches it.
      int pixels = static_cast<int>(std::lround(g.fontSize * t.scaleY));
      if (pixels < 1) return;
      int wrap = std::max(1, static_cast<int>(std::lround(g.box.w * t.scaleY)));
      CachedTexture* tex = textTexture(g.text, pixels, g.bold, g.colour, wrap, g.align);
      if (!tex) return;
      double w = tex->width * t.scaleX / t.scaleY, h = tex->height;
      double x = out.x;
      if (g.align == Graphic::Align::Centre) x = out.x + (out.w - w) / 2;
      if (g.align == Graphic::Align::Right) x = out.x + out.w - w;
      double y = out.y + (out.h - h) / 2;
      drawTexture(*tex, SDL_FRect{float(x), float(y), float(w), float(h)}, alpha);
      break;
    }
  }
}

void StageRenderer::drawTextField(const Clip& clip, const Transform& t, double alpha) {
  const timeline::TextFieldDef& def = *clip.def().textField;
  Rect out = t.apply(def.box);
  if (!drawable(out)) return;
  if (def.background.a > 0) fillRect(out, tints_.apply(def.background), alpha, 0, 0);
  int pixels = static_cast<int>(std::lround(def.fontSize * t.scaleY));
  if (pixels < 1) return;
  double pad = kFieldPadding * t.scaleX;
  double stretch = t.scaleX / t.scaleY;

  if (!def.editable) {
    // A display field: wrapped to its box, like a text graphic aligned left.
    int wrap =
        std::max(1, static_cast<int>(std::lround((def.box.w - 2 * kFieldPadding) * t.scaleY)));
    CachedTexture* tex =
        textTexture(clip.text(), pixels, false, def.colour, wrap, Graphic::Align::Left);
    if (!tex) return;
    double h = tex->height;
    drawTexture(*tex,
                SDL_FRect{float(out.x + pad), float(out.y + (out.h - h) / 2),
                          float(tex->width * stretch), float(h)},
                alpha);
    return;
  }

  // An editable field: one line that scrolls so the end, where typing goes, stays in view.
  // Only the end that can show is made: as many characters as the narrowest (a quarter of the
  // font size wide) fill the box, whole characters.
  const bool focused = look_.focusedField == &clip;
  const std::string& all = clip.text();
  auto showable = static_cast<std::size_t>(out.w / (0.25 * pixels * stretch)) + 2;
  std::size_t from = all.size();
  for (std::size_t chars = 0; from > 0 && chars < showable;) {
    if ((static_cast<unsigned char>(all[--from]) & 0xC0) != 0x80) ++chars;
  }
  CachedTexture* tex =
      textTexture(all.substr(from), pixels, false, def.colour, -1, Graphic::Align::Left);
  double textWidth = tex ? tex->width * stretch : 0;
  double caretWidth = std::max(1.0, std::round(2 * t.scaleX));
  double x = out.x + pad;
  if (x + textWidth + caretWidth > out.x + out.w - pad)
    x = out.x + out.w - pad - caretWidth - textWidth;
  SDL_Rect clipRect{static_cast<int>(std::floor(out.x)), static_cast<int>(std::floor(out.y)),
                    static_cast<int>(std::ceil(out.w)), static_cast<int>(std::ceil(out.h))};
  SDL_RenderSetClipRect(&renderer_, &clipRect);
  if (tex) {
    double h = tex->height;
    drawTexture(*tex,
                SDL_FRect{float(x), float(out.y + (out.h - h) / 2), float(textWidth), float(h)},
                alpha);
  }
  if (focused && look_.caretShown) {
    double h = TTF_FontHeight(&fonts_.font(pixels, false));
    fillRect(Rect{x + textWidth, out.y + (out.h - h) / 2, caretWidth, h}, tints_.apply(def.colour),
             alpha, 0, 0);
  }
  SDL_RenderSetClipRect(&renderer_, nullptr);
}

void StageRenderer::drawSlider(const Clip& clip, const Transform& t, double alpha) {
  const timeline::SliderDef& def = *clip.def().slider;
  Rect track = t.apply(def.track);
  double trackRadius = std::min(def.track.w, def.track.h) / 2;
  fillRect(track, tints_.apply(def.trackColour), alpha, trackRadius * t.scaleX,
           trackRadius * t.scaleY);
  timeline::Point c = t.apply(thumbCentre(def, clip.sliderValue()));
  double w = def.thumbSize * t.scaleX, h = def.thumbSize * t.scaleY;
  Rect thumb{c.x - w / 2, c.y - h / 2, w, h};
  // A thin dark rim so that a white thumb shows on a light track.
  SDL_Color rim = tints_.apply(timeline::Colour{90, 100, 110, 255});
  fillRect(thumb, rim, alpha, w / 2, h / 2);
  Rect inner{thumb.x + 2 * t.scaleX, thumb.y + 2 * t.scaleY, thumb.w - 4 * t.scaleX,
             thumb.h - 4 * t.scaleY};
  fillRect(inner, tints_.apply(def.thumbColour), alpha, inner.w / 2, inner.h / 2);
}

void StageRenderer::fillRect(const Rect& r, SDL_Color c, double alpha, double radiusX,
                             double radiusY) {
  if (!drawable(r)) return;
  radiusX = std::min(radiusX, r.w);
  radiusY = std::min(radiusY, r.h);
  c.a = alphaByte(c.a / 255.0 * alpha);
  if (c.a == 0) return;
  // Whole pixels, so that the pieces below meet without gaps or overlaps; an opaque fill needs
  // no blending, which on the software renderer is several times faster.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)),
            y1 = static_cast<int>(std::lround(r.y + r.h));
  if (x1 <= x0 || y1 <= y0) return;
  const int rx = std::min(static_cast<int>(std::lround(std::max(radiusX, 0.0))), (x1 - x0) / 2);
  const int ry = std::min(static_cast<int>(std::lround(std::max(radiusY, 0.0))), (y1 - y0) / 2);
  SDL_SetRenderDrawBlendMode(&renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
  if (rx == 0 || ry == 0) {
    SDL_Rect whole{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(&renderer_, &whole);
    return;
  }
  // Rounded: a cross of three rects and a corner of an elliptical mask in each corner square,
  // none overlapping, so a see-through colour is blended once everywhere.
  // SDL's software renderer fills an empty rect as one pixel wide, so empty pieces are left out.
  const SDL_Rect cross[3] = {{x0, y0 + ry, x1 - x0, y1 - y0 - 2 * ry},
                             {x0 + rx, y0, x1 - x0 - 2 * rx, ry},
                             {x0 + rx, y1 - ry, x1 - x0 - 2 * rx, ry}};
  for (const SDL_Rect& piece : cross) {
    if (piece.w > 0 && piece.h > 0) SDL_RenderFillRect(&renderer_, &piece);
  }
  CachedTexture& mask = cornerMask(rx, ry);
  SDL_SetTextureColorMod(mask.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(mask.texture.get(), c.a);
  const SDL_Rect quarters[4] = {{0, 0, rx, ry}, {rx, 0, rx, ry}, {0, ry, rx, ry}, {rx, ry, rx, ry}};
  const SDL_Rect corners[4] = {
      {x0, y0, rx, ry}, {x1 - rx, y0, rx, ry}, {x0, y1 - ry, rx, ry}, {x1 - rx, y1 - ry, rx, ry}};
  for (int i = 0; i < 4; ++i)
    SDL_RenderCopy(&renderer_, mask.texture.get(), &quarters[i], &corners[i]);
}

CachedTexture& StageRenderer::cornerMask(int rx, int ry) {
  std::string key = "corners|" + std::to_string(rx) + "|" + std::to_string(ry);
  if (CachedTexture* hit = textures_.find(key)) return *hit;
  // A white ellipse filling a 2rx x 2ry box, its edge smoothed by 4 x 4 samples a pixel; the
  // colour comes from the texture's colour and alpha modulation, which only ever scale down
  // from white, so the colour is exact.
  SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, 2 * rx, 2 * ry, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  SDL_LockSurface(surface.get());
  for (int y = 0; y < 2 * ry; ++y) {
    auto* row =
        static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < 2 * rx; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          double dx = (x + (sx + 0.5) / 4 - rx) / rx, dy = (y + (sy + 0.5) / 4 - ry) / ry;
          inside += dx * dx + dy * dy <= 1;
        }
      }
      Uint8* p = row + 4 * x;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<Uint8>(inside * 255 / 16);
    }
  }
  SDL_UnlockSurface(surface.get());
  TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!texture) throwSdlError("SDL_CreateTextureFromSurface");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return textures_.insert(key, std::move(texture));
}

void StageRenderer::drawTexture(CachedTexture& tex, const SDL_FRect& dst, double alpha) {
  Uint8 a = alphaByte(alpha);
  if (a == 0) return;
  // Opaque art at full alpha is copied, not blended: a full-screen background costs a third.
  SDL_SetTextureBlendMode(tex.texture.get(),
                          tex.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(tex.texture.get(), a);
  SDL_RenderCopyF(&renderer_, tex.texture.get(), nullptr, &dst);
}

CachedTexture* StageRenderer::imageTexture(const std::string& file, int width, int height,
                                           const SDL_Rect* part) {
  std::string key = "image|" + file + "|" + std::to_string(width) + "x" + std::to_string(height) +
                    "|" + tints_.key();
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
    from.x = std::clamp(static_cast<int>(part->x * fx), 0, source->w - 1);
    from.y = std::clamp(static_cast<int>(part->y * fy), 0, source->h - 1);
    from.w = std::clamp(static_cast<int>(std::ceil(part->w * fx)), 1, source->w - from.x);
    from.h = std::clamp(static_cast<int>(std::ceil(part->h * fy)), 1, source->h - from.y);
    width = part->w;
    height = part->h;
  }
  SurfaceHandle sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!sized) throwSdlError("SDL_CreateRGBSurfaceWithFormat");
  if (part) {
    if (SDL_SoftStretchLinear(source, &from, sized.get(), nullptr) != 0)
      throwSdlError("SDL_SoftStretchLinear");
  } else if (source->w == width && source->h == height) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(source, nullptr, sized.get(), nullptr) != 0)
      throwSdlError("SDL_BlitSurface");
  } else if (SDL_SoftStretchLinear(source, nullptr, sized.get(), nullptr) != 0) {
    throwSdlError("SDL_SoftStretchLinear");
  }
  tints_.applyTo(*sized);
  TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, sized.get()));
  if (!texture) throwSdlError("SDL_CreateTextureFromSurface");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  CachedTexture& made = textures_.insert(key, std::move(texture));
  made.opaque = opaque(*sized);
  return &made;
}

CachedTexture* StageRenderer::textTexture(const std::string& text, int pixels, bool bold,
                                          const timeline::Colour& colour, int wrapPixels,
                                          Graphic::Align align) {
  if (text.empty()) return nullptr;
  std::string key = "text|" + std::to_string(pixels) + (bold ? "b|" : "|") +
                    std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                    std::to_string(colour.b) + "," + std::to_string(colour.a) + "|" +
                    std::to_string(wrapPixels) + "|" + std::to_string(static_cast<int>(align)) +
                    "|" + tints_.key() + "|" + text;
  if (CachedTexture* hit = textures_.find(key)) return hit;
  TTF_Font& font = fonts_.font(pixels, bold);
  TTF_SetFontWrappedAlign(&font, ttfAlign(align));
  SDL_Color fg{colour.r, colour.g, colour.b, colour.a};
  // A text that fits on one line is made just as wide as it is: a wrapped surface is as wide
  // as the box, and blending its empty part costs as much as the letters.
  int oneLine = 0;
  if (TTF_SizeUTF8(&font, text.c_str(), &oneLine, nullptr) != 0) return nullptr;
  // Wrapped or not, the surface holds about the text's one-line length times a line's height,
  // and a box's width for each line break; never make one of several screens.
  double breaks = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  double area = (oneLine + breaks * std::max(wrapPixels, 0)) * TTF_FontLineSkip(&font);
  if (area > kMostScreens * outputWidth_ * outputHeight_) {
    if (!toldTooLarge_) {
      std::fprintf(stderr, "english-course: a text too large for the screen is not drawn\n");
      toldTooLarge_ = true;
    }
    return nullptr;
  }
  bool fits = wrapPixels < 0 || (text.find('\n') == std::string::npos && oneLine <= wrapPixels);
  SurfaceHandle surface(fits ? TTF_RenderUTF8_Blended(&font, text.c_str(), fg)
                             : TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), fg,
                                                              static_cast<Uint32>(wrapPixels)));
  if (!surface) return nullptr;  // nothing drawable in it (only blanks, say)
  if (!tints_.empty()) {
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throwSdlError("SDL_ConvertSurfaceFormat");
    tints_.applyTo(*rgba);
    surface = std::move(rgba);
  }
  TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!texture) throwSdlError("SDL_CreateTextureFromSurface");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return &textures_.insert(key, std::move(texture));
}

}  // namespace platform::sdl
