#include "platform/sdl/stage_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/sdl/library_error.h"
#include "platform/sdl/rounded_shape.h"
#include "platform/sdl/slider_geometry.h"
#include "platform/sdl/text_layout.h"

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
// A rounded rect up to this many pixels is one cached texture, drawn in one copy; a larger one
// is three fills and its four corners, which is faster than blending a large texture and
// holds no memory.
constexpr int kMostPanelTexturePixels = 256 * 256;
constexpr std::size_t kLeastTextureBytes = 6u << 20;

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

std::uint64_t mixed(std::uint64_t sum, std::uint64_t value) {
  return (sum ^ value) * 1099511628211ull;
}

std::uint64_t mixed(std::uint64_t sum, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return mixed(sum, bits);
}

constexpr std::uint64_t kHashStart = 14695981039346656037ull;

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::string styleKey(bool bold, const timeline::Colour& c) {
  char text[48];
  std::snprintf(text, sizeof text, "%s%u,%u,%u,%u;", bold ? "b" : "", c.r, c.g, c.b, c.a);
  return text;
}

std::string stretchKey(double stretch) {
  char text[32] = "";
  if (stretch != 1) std::snprintf(text, sizeof text, "%.17g", stretch);
  return text;
}

// The whole pixels of a placement, as SDL's renderer truncates the float it is given.
int whole(double v) {
  return static_cast<int>(static_cast<float>(v));
}

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer& renderer, std::filesystem::path contentFolder,
                             const std::filesystem::path& fontFolder, int designWidth,
                             int designHeight, Uint32 outputFormat)
    : renderer_(renderer),
      images_(std::move(contentFolder)),
      fonts_(fontFolder),
      formats_(textureFormatsFor(outputFormat)),
      designWidth_(designWidth),
      designHeight_(designHeight) {}

void StageRenderer::draw(const timeline::Stage& stage, const PointerLook& look) {
  layOut(stage, look);
  paint({output_});
  finishFrame();
}

const std::vector<SDL_Rect>& StageRenderer::drawChanges(const timeline::Stage& stage,
                                                        const PointerLook& look) {
  layOut(stage, look);
  std::vector<PieceExtent> now;
  now.reserve(pieces_.size());
  for (const Piece& p : pieces_)
    now.push_back({p.key, p.area});
  std::vector<SDL_Rect> areas;
  if (SDL_RectEquals(&output_, &shownOutput_) && !shown_.empty()) {
    areas = changedAreas(shown_, now);
  } else {
    areas.push_back(output_);
  }
  paint(areas);
  finishFrame();
  drawn_ = std::move(areas);
  return drawn_;
}

std::uint64_t StageRenderer::signature(const timeline::Stage& stage, const PointerLook& look) {
  walk(stage, look, Mode::Sign);
  return signature_;
}

void StageRenderer::layOut(const timeline::Stage& stage, const PointerLook& look) {
  pieces_.clear();
  spans_.clear();
  walk(stage, look, Mode::Lay);
}

void StageRenderer::finishFrame() {
  shown_.clear();
  for (const Piece& p : pieces_)
    shown_.push_back({p.key, p.area});
  shownOutput_ = output_;
  // Every texture these pieces name was used in this draw, so it outlives the draw's end.
  std::swap(shownPieces_, pieces_);
  std::swap(shownSpans_, spans_);
  textures_.endDraw();
}

template <class Lay>
void StageRenderer::layKeyed(std::uint64_t key, Lay&& lay) {
  graphicKey_ = key;
  signature_ = mixed(signature_, key);
  if (mode_ != Mode::Lay) return;
  Span span{pieces_.size(), 0};
  auto shown = shownSpans_.find(key);
  if (shown != shownSpans_.end()) {
    for (std::size_t i = 0; i < shown->second.count; ++i) {
      const Piece& p = shownPieces_[shown->second.first + i];
      if (p.texture) textures_.markUsed(*p.texture);
      pieces_.push_back(p);
    }
  } else {
    lay();
  }
  span.count = pieces_.size() - span.first;
  spans_.emplace(key, span);
}

std::uint64_t StageRenderer::pieceKey(const void* source, const Transform& t, double alpha) const {
  std::uint64_t key =
      mixed(kHashStart, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(source)));
  for (double v : {t.x, t.y, t.scaleX, t.scaleY, alpha})
    key = mixed(key, v);
  if (!tints_.empty())
    key = mixed(key, static_cast<std::uint64_t>(std::hash<std::string>{}(tints_.key())));
  return key;
}

void StageRenderer::walk(const timeline::Stage& stage, const PointerLook& look, Mode mode) {
  mode_ = mode;
  stage_ = &stage;
  look_ = look;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(&renderer_, &width, &height) != 0)
    throwSdlError("SDL_GetRendererOutputSize");
  if (width != output_.w || height != output_.h) {
    // A screen and a half of pixels: all a frame draws, and a little of what the last ones showed.
    textures_.setBudget(std::max<std::size_t>(kLeastTextureBytes, std::size_t{6} * width * height));
  }
  output_ = SDL_Rect{0, 0, width, height};
  signature_ = mixed(kHashStart,
                     static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  // Exact fit: each axis by its own factor, from the top-left corner.
  Transform toOutput{0, 0, static_cast<double>(width) / designWidth_,
                     static_cast<double>(height) / designHeight_};
  if (stage.root()) layClip(*stage.root(), toOutput, 1);
  stage_ = nullptr;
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

void StageRenderer::layClip(const Clip& clip, const Transform& parent, double parentAlpha) {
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
    layKeyed(pieceKey(&g, t, alpha), [&] { layGraphic(g, t, alpha); });
  }
  if (clip.isTextField() || clip.isSlider()) {
    std::uint64_t key = pieceKey(&clip, t, alpha);
    key = mixed(key, static_cast<std::uint64_t>(std::hash<std::string>{}(clip.text())));
    key = mixed(key, clip.sliderValue());
    bool focused = look_.focusedField == &clip;
    key = mixed(key, static_cast<std::uint64_t>(focused) << 1 |
                         static_cast<std::uint64_t>(focused && look_.caretShown));
    layKeyed(key, [&] {
      if (clip.isTextField()) layTextField(clip, t, alpha);
      if (clip.isSlider()) laySlider(clip, t, alpha);
    });
  }
  for (const auto& kid : clip.children())
    layClip(*kid, t, alpha);

  if (clip.tint()) tints_.pop();
}

void StageRenderer::addPiece(Piece p) {
  // The pieces of one graphic are told apart by their order.
  p.key = graphicKey_ = mixed(graphicKey_, std::uint64_t{1});
  if (clipping_) {
    p.clipped = true;
    p.clip = clip_;
  }
  SDL_Rect area = p.placement;
  if (clipping_ && !intersect(area, clip_, area)) return;
  if (!intersect(area, output_, area)) return;
  p.area = area;
  pieces_.push_back(p);
}

void StageRenderer::layGraphic(const Graphic& g, const Transform& t, double alpha) {
  Rect out = t.apply(g.box);
  if (!drawable(out)) return;
  switch (g.kind) {
    case Graphic::Kind::Rect:
      layFill(out, tints_.apply(g.colour), alpha, g.cornerRadius * t.scaleX,
              g.cornerRadius * t.scaleY);
      break;
    case Graphic::Kind::Image: {
      // Whole pixels, and a copy made at that size: the software renderer copies an unscaled
      // texture several times faster than it filters a scaled one.
      int x = static_cast<int>(std::lround(out.x)), y = static_cast<int>(std::lround(out.y));
      int w = static_cast<int>(std::lround(out.x + out.w)) - x,
          h = static_cast<int>(std::lround(out.y + out.h)) - y;
      if (w < 1 || h < 1) return;
      if (w > kMostScreens * output_.w || h > kMostScreens * output_.h) {
        // Far larger than the screen: a copy of only the part on screen.
        SDL_Rect whole{x, y, w, h}, shown;
        if (!SDL_IntersectRect(&whole, &output_, &shown)) return;
        SDL_Rect part{shown.x - x, shown.y - y, shown.w, shown.h};
        if (CachedTexture* tex = imageTexture(g.file, w, h, &part))
          layTexture(*tex, shown.x, shown.y, alpha);
        break;
      }
      if (CachedTexture* tex = imageTexture(g.file, w, h)) layTexture(*tex, x, y, alpha);
      break;
    }
    case Graphic::Kind::Text: {
      // Rasterised at the vertical scale and wrapped at the box width at that scale, so lines
      // break where they do at design size; the horizontal factor then stretches it.
      int pixels = static_cast<int>(std::lround(g.fontSize * t.scaleY));
      if (pixels < 1) return;
      int wrap = std::max(1, static_cast<int>(std::lround(g.box.w * t.scaleY)));
      double stretch = t.scaleX / t.scaleY;
      CachedTexture* tex =
          g.runs.empty() && g.marks.empty()
              ? textTexture(g.text, pixels, g.bold, g.colour, wrap, g.align, stretch)
              : laidTextTexture(g, pixels, wrap, stretch);
      if (!tex) return;
      double w = tex->rasterWidth * stretch, h = tex->height;
      double x = out.x;
      if (g.align == Graphic::Align::Centre) x = out.x + (out.w - w) / 2;
      if (g.align == Graphic::Align::Right) x = out.x + out.w - w;
      double y = out.y + (out.h - h) / 2;
      const int left = whole(x), top = whole(y);
      // Each mark behind the glyphs it covers as they are drawn: measured at the size
      // rasterised, carried through the same stretch, and widened over blanks, never over a
      // neighbouring glyph (a full stop right after the word).
      const double toDrawn = static_cast<double>(tex->width) / tex->rasterWidth;
      for (const MarkBox& m : tex->marks) {
        const timeline::TextMark& mark = g.marks[m.mark];
        auto padding = [&](int room) {
          const double pad = mark.pad * t.scaleX;
          return room < 0 ? pad : std::min(pad, room * toDrawn);
        };
        const double x0 = left + m.box.x * toDrawn - padding(m.roomLeft);
        const double x1 = left + (m.box.x + m.box.w) * toDrawn + padding(m.roomRight);
        layFill(Rect{x0, static_cast<double>(top + m.box.y), x1 - x0, static_cast<double>(m.box.h)},
                tints_.apply(mark.colour), alpha, mark.radius * t.scaleX, mark.radius * t.scaleY);
      }
      layTexture(*tex, left, top, alpha);
      break;
    }
  }
}

void StageRenderer::layTextField(const Clip& clip, const Transform& t, double alpha) {
  const timeline::TextFieldDef& def = *clip.def().textField;
  Rect out = t.apply(def.box);
  if (!drawable(out)) return;
  if (def.background.a > 0) layFill(out, tints_.apply(def.background), alpha, 0, 0);
  int pixels = static_cast<int>(std::lround(def.fontSize * t.scaleY));
  if (pixels < 1) return;
  double pad = kFieldPadding * t.scaleX;
  double stretch = t.scaleX / t.scaleY;

  if (!def.editable) {
    // A display field: wrapped to its box, like a text graphic aligned left.
    int wrap =
        std::max(1, static_cast<int>(std::lround((def.box.w - 2 * kFieldPadding) * t.scaleY)));
    CachedTexture* tex =
        textTexture(clip.text(), pixels, def.bold, def.colour, wrap, Graphic::Align::Left, stretch);
    if (!tex) return;
    layTexture(*tex, whole(out.x + pad), whole(out.y + (out.h - tex->height) / 2.0), alpha);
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
  CachedTexture* tex = textTexture(all.substr(from), pixels, def.bold, def.colour, -1,
                                   Graphic::Align::Left, stretch);
  double textWidth = tex ? tex->rasterWidth * stretch : 0;
  double caretWidth = std::max(1.0, std::round(2 * t.scaleX));
  double x = out.x + pad;
  if (x + textWidth + caretWidth > out.x + out.w - pad)
    x = out.x + out.w - pad - caretWidth - textWidth;
  clip_ = SDL_Rect{static_cast<int>(std::floor(out.x)), static_cast<int>(std::floor(out.y)),
                   static_cast<int>(std::ceil(out.w)), static_cast<int>(std::ceil(out.h))};
  clipping_ = true;
  if (tex) layTexture(*tex, whole(x), whole(out.y + (out.h - tex->height) / 2.0), alpha);
  if (focused && look_.caretShown) {
    double h = TTF_FontHeight(&fonts_.font(pixels, def.bold));
    layFill(Rect{x + textWidth, out.y + (out.h - h) / 2, caretWidth, h}, tints_.apply(def.colour),
            alpha, 0, 0);
  }
  clipping_ = false;
}

void StageRenderer::laySlider(const Clip& clip, const Transform& t, double alpha) {
  const timeline::SliderDef& def = *clip.def().slider;
  Rect track = t.apply(def.track);
  double trackRadius = std::min(def.track.w, def.track.h) / 2;
  layFill(track, tints_.apply(def.trackColour), alpha, trackRadius * t.scaleX,
          trackRadius * t.scaleY);
  timeline::Point c = t.apply(thumbCentre(def, clip.sliderValue()));
  double w = def.thumbSize * t.scaleX, h = def.thumbSize * t.scaleY;
  Rect thumb{c.x - w / 2, c.y - h / 2, w, h};
  // A thin dark rim so that a white thumb shows on a light track.
  SDL_Color rim = tints_.apply(timeline::Colour{90, 100, 110, 255});
  layFill(thumb, rim, alpha, w / 2, h / 2);
  Rect inner{thumb.x + 2 * t.scaleX, thumb.y + 2 * t.scaleY, thumb.w - 4 * t.scaleX,
             thumb.h - 4 * t.scaleY};
  layFill(inner, tints_.apply(def.thumbColour), alpha, inner.w / 2, inner.h / 2);
}

void StageRenderer::layFill(const Rect& r, SDL_Color c, double alpha, double radiusX,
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
  auto fill = [&](SDL_Rect where) {
    if (where.w <= 0 || where.h <= 0) return;
    Piece p;
    p.placement = where;
    p.colour = c;
    p.covers = c.a == 255;
    addPiece(p);
  };
  if (rx == 0 || ry == 0) {
    fill({x0, y0, x1 - x0, y1 - y0});
    return;
  }
  if ((x1 - x0) * (y1 - y0) <= kMostPanelTexturePixels) {
    CachedTexture* panel = roundedTexture(x1 - x0, y1 - y0, rx, ry, c);
    Piece p;
    p.texture = panel;
    p.placement = {x0, y0, x1 - x0, y1 - y0};
    addPiece(p);
    return;
  }
  // Large: a cross of three rects and a quarter of a coloured ellipse in each corner square,
  // none overlapping, so a see-through colour is blended once everywhere.
  fill({x0, y0 + ry, x1 - x0, y1 - y0 - 2 * ry});
  fill({x0 + rx, y0, x1 - x0 - 2 * rx, ry});
  fill({x0 + rx, y1 - ry, x1 - x0 - 2 * rx, ry});
  const SDL_Rect quarters[4] = {{0, 0, rx, ry}, {rx, 0, rx, ry}, {0, ry, rx, ry}, {rx, ry, rx, ry}};
  const SDL_Rect at[4] = {
      {x0, y0, rx, ry}, {x1 - rx, y0, rx, ry}, {x0, y1 - ry, rx, ry}, {x1 - rx, y1 - ry, rx, ry}};
  // One ellipse serves all four corners while it is no larger than the screen. A larger one
  // (a radius only the box bounds) is made corner by corner as far as each shows, so that no
  // radius costs more than the screen's pixels.
  const bool wholeEllipse = std::int64_t{2 * rx} * (2 * ry) <= std::int64_t{output_.w} * output_.h;
  CachedTexture* corners = wholeEllipse ? roundedTexture(2 * rx, 2 * ry, rx, ry, c) : nullptr;
  for (int i = 0; i < 4; ++i) {
    Piece p;
    if (corners) {
      p.texture = corners;
      p.source = quarters[i];
      p.placement = at[i];
    } else {
      SDL_Rect shown;
      if (!intersect(at[i], output_, shown)) continue;
      const SDL_Rect part{quarters[i].x + shown.x - at[i].x, quarters[i].y + shown.y - at[i].y,
                          shown.w, shown.h};
      p.texture = roundedTexture(2 * rx, 2 * ry, rx, ry, c, &part);
      p.placement = shown;
    }
    addPiece(p);
  }
}

void StageRenderer::layTexture(CachedTexture& tex, int x, int y, double alpha) {
  Uint8 a = alphaByte(alpha);
  if (a == 0) return;
  Piece p;
  p.texture = &tex;
  p.placement = {x, y, tex.width, tex.height};
  p.alpha = a;
  p.covers = tex.opaque && a == 255;
  addPiece(p);
}

void StageRenderer::paint(const std::vector<SDL_Rect>& areas) {
  for (const SDL_Rect& area : areas) {
    // Only what lies above the topmost piece that covers the whole area can show in it.
    std::size_t first = pieces_.size();
    while (first > 0 && !(pieces_[first - 1].covers && contains(pieces_[first - 1].area, area)))
      --first;
    if (first == 0) {
      SDL_RenderSetClipRect(&renderer_, &area);
      SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(&renderer_, &area);
    } else {
      --first;
    }
    for (std::size_t i = first; i < pieces_.size(); ++i)
      paintPiece(pieces_[i], area);
  }
  SDL_RenderSetClipRect(&renderer_, nullptr);
}

void StageRenderer::paintPiece(const Piece& p, const SDL_Rect& area) {
  SDL_Rect part;
  if (!intersect(p.area, area, part)) return;
  SDL_RenderSetClipRect(&renderer_, &part);
  if (!p.texture) {
    SDL_SetRenderDrawBlendMode(&renderer_,
                               p.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
    SDL_RenderFillRect(&renderer_, &p.placement);
    return;
  }
  SDL_Texture* tex = p.texture->texture.get();
  // Opaque art at full alpha is copied, not blended.
  SDL_SetTextureBlendMode(tex, p.covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(tex, p.alpha);
  SDL_RenderCopy(&renderer_, tex, p.source.w > 0 ? &p.source : nullptr, &p.placement);
}

CachedTexture& StageRenderer::keep(const std::string& key, SDL_Surface& surface, bool opaque) {
  // Made in the format it is drawn on, so that drawing converts nothing; converted straight
  // into the texture, with no copy between.
  Uint32 format = opaque ? formats_.opaque : formats_.translucent;
  TextureHandle texture(
      SDL_CreateTexture(&renderer_, format, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h));
  if (!texture) throwSdlError("SDL_CreateTexture");
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0)
    throwSdlError("SDL_LockTexture");
  int converted = SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels,
                                    surface.pitch, format, pixels, pitch);
  SDL_UnlockTexture(texture.get());
  if (converted != 0) throwSdlError("SDL_ConvertPixels");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  CachedTexture& made = textures_.insert(key, std::move(texture));
  made.opaque = opaque;
  made.rasterWidth = made.width;
  return made;
}

CachedTexture* StageRenderer::roundedTexture(int w, int h, int rx, int ry, SDL_Color c,
                                             const SDL_Rect* part) {
  char key[160];
  int made = std::snprintf(key, sizeof key, "rounded|%d|%d|%d|%d|%u,%u,%u,%u", w, h, rx, ry, c.r,
                           c.g, c.b, c.a);
  if (part) {
    std::snprintf(key + made, sizeof key - made, "|part %d,%d,%d,%d", part->x, part->y, part->w,
                  part->h);
  }
  if (CachedTexture* hit = textures_.find(key)) return hit;
  SurfaceHandle shape =
      roundedShape(w, h, rx, ry, c, formats_.translucent, part ? *part : SDL_Rect{0, 0, w, h});
  return &keep(key, *shape, false);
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
  images_.trim();  // a large source goes before its copy's texture is made
  tints_.applyTo(*sized);
  return &keep(key, *sized, opaque(*sized));
}

CachedTexture* StageRenderer::textTexture(const std::string& text, int pixels, bool bold,
                                          const timeline::Colour& colour, int wrapPixels,
                                          Graphic::Align align, double stretch) {
  if (text.empty()) return nullptr;
  std::string key = "text|" + std::to_string(pixels) + "|" + styleKey(bold, colour) + "|" +
                    std::to_string(wrapPixels) + "|" + std::to_string(static_cast<int>(align)) +
                    "|" + stretchKey(stretch) + "|" + tints_.key() + "|" + text;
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
  if (tooLarge(area)) return nullptr;
  bool fits = wrapPixels < 0 || (text.find('\n') == std::string::npos && oneLine <= wrapPixels);
  SurfaceHandle surface(fits ? TTF_RenderUTF8_Blended(&font, text.c_str(), fg)
                             : TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), fg,
                                                              static_cast<Uint32>(wrapPixels)));
  if (!surface) return nullptr;  // nothing drawable in it (only blanks, say)
  return finishText(key, std::move(surface), stretch);
}

bool StageRenderer::tooLarge(double area) {
  if (area <= kMostScreens * output_.w * output_.h) return false;
  if (!toldTooLarge_) {
    std::fprintf(stderr, "english-course: a text too large for the screen is not drawn\n");
    toldTooLarge_ = true;
  }
  return true;
}

CachedTexture* StageRenderer::laidTextTexture(const Graphic& g, int pixels, int wrapPixels,
                                              double stretch) {
  if (g.text.empty()) return nullptr;
  // Named by all that shapes its pixels and its marks' boxes.
  std::string key = "laid|" + std::to_string(pixels) + "|" + std::to_string(wrapPixels) + "|" +
                    std::to_string(static_cast<int>(g.align)) + "|" + stretchKey(stretch) + "|" +
                    tints_.key() + "|" + styleKey(g.bold, g.colour);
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
  CachedTexture* made = finishText(key, std::move(surface), stretch);
  if (!made) return nullptr;
  for (std::size_t i = 0; i < g.marks.size(); ++i) {
    for (const TextLayout::Box& box : layout.boxesOf(g.marks[i].from, g.marks[i].to))
      made->marks.push_back({i, box.area, box.roomLeft, box.roomRight});
  }
  return made;
}

CachedTexture* StageRenderer::finishText(const std::string& key, SurfaceHandle surface,
                                         double stretch) {
  if (!tints_.empty()) {
    SurfaceHandle rgba = convertSurface(*surface, SDL_PIXELFORMAT_RGBA32);
    tints_.applyTo(*rgba);
    surface = std::move(rgba);
  }
  const int rasterWidth = surface->w;
  const int drawnWidth = whole(rasterWidth * stretch);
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
  made.rasterWidth = rasterWidth;
  return &made;
}

}  // namespace platform::sdl
