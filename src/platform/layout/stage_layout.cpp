#include "platform/layout/stage_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/layout/focus_ring.h"
#include "platform/layout/slider_geometry.h"

namespace platform::layout {

using timeline::Clip;
using timeline::Graphic;
using timeline::Rect;

namespace {

constexpr double kFieldPadding = 4;  // design pixels between a field's box and its text
// No piece is drawn at a size or place beyond this many output pixels (a box, a scale or a
// design size of the content that no screen can show): rounding it to whole pixels would
// overflow.
constexpr double kFarthestPixel = 1e7;
// A rounded rect up to this many pixels is one picture, drawn in one copy; a larger one is three
// fills and its four corners, which is faster than blending a large picture and holds no memory.
constexpr int kMostPanelPicturePixels = 256 * 256;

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

std::uint8_t alphaByte(double alpha) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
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
constexpr std::uint64_t kFocusRingKey = 0x666f637573ull;  // tells the ring from the graphics
constexpr std::uint64_t kPlotKey = 0x706c6f74ull;         // and a plot from a field

}  // namespace

StageLayout::StageLayout(int designWidth, int designHeight)
    : designWidth_(designWidth), designHeight_(designHeight) {}

void StageLayout::setDesignSize(int designWidth, int designHeight) {
  designWidth_ = designWidth;
  designHeight_ = designHeight;
}

std::uint64_t StageLayout::signature(const timeline::Stage& stage, const PointerLook& look,
                                     int outputWidth, int outputHeight) {
  std::uint64_t sum = mixed(kHashStart, static_cast<std::uint64_t>(outputWidth) << 32 |
                                            static_cast<std::uint32_t>(outputHeight));
  walk(stage, look, outputWidth, outputHeight,
       [&](std::uint64_t key, auto&&) { sum = mixed(sum, key); });
  return sum;
}

const std::vector<Piece>& StageLayout::layOut(const timeline::Stage& stage, const PointerLook& look,
                                              int outputWidth, int outputHeight,
                                              PictureMaker& maker) {
  pieces_.clear();
  spans_.clear();
  maker_ = &maker;
  walk(stage, look, outputWidth, outputHeight,
       [&](std::uint64_t key, auto&& lay) { layKeyed(key, lay); });
  maker_ = nullptr;
  return pieces_;
}

void StageLayout::shown() {
  std::swap(shownPieces_, pieces_);
  std::swap(shownSpans_, spans_);
}

template <class Visit>
void StageLayout::walk(const timeline::Stage& stage, const PointerLook& look, int outputWidth,
                       int outputHeight, Visit&& visit) {
  stage_ = &stage;
  look_ = look;
  output_ = PixelRect{0, 0, outputWidth, outputHeight};
  // Exact fit: each axis by its own factor, from the top-left corner.
  Transform toOutput{0, 0, static_cast<double>(outputWidth) / designWidth_,
                     static_cast<double>(outputHeight) / designHeight_};
  if (stage.root()) walkClip(*stage.root(), toOutput, 1, visit);
  // Above everything, so that nothing covers it.
  if (look.focusedControl) {
    const Rect box = toOutput.apply(stage.bounds(*look.focusedControl));
    std::uint64_t key = mixed(kHashStart, kFocusRingKey);
    for (double v : {box.x, box.y, box.w, box.h})
      key = mixed(key, v);
    visit(key, [&] { layFocusRing(box, toOutput); });
  }
  stage_ = nullptr;
}

template <class Visit>
void StageLayout::walkClip(const Clip& clip, const Transform& parent, double parentAlpha,
                           Visit& visit) {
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
    visit(pieceKey(&g, t, alpha), [&] { layGraphic(g, t, alpha); });
  }
  if (clip.isTextField() || clip.isSlider()) {
    std::uint64_t key = pieceKey(&clip, t, alpha);
    key = mixed(key, static_cast<std::uint64_t>(std::hash<std::string>{}(clip.text())));
    key = mixed(key, clip.sliderValue());
    bool focused = look_.focusedField == &clip;
    key = mixed(key, static_cast<std::uint64_t>(focused) << 1 |
                         static_cast<std::uint64_t>(focused && look_.caretShown));
    visit(key, [&] {
      if (clip.isTextField()) layTextField(clip, t, alpha);
      if (clip.isSlider()) laySlider(clip, t, alpha);
    });
  }
  if (clip.isPlot()) {
    std::uint64_t key = mixed(pieceKey(&clip, t, alpha), kPlotKey);
    for (float v : clip.plotValues())
      key = mixed(key, static_cast<double>(v));
    visit(key, [&] { layPlot(clip, t, alpha); });
  }
  for (const auto& kid : clip.children())
    walkClip(*kid, t, alpha, visit);

  if (clip.tint()) tints_.pop();
}

std::uint64_t StageLayout::pieceKey(const void* source, const Transform& t, double alpha) const {
  std::uint64_t key =
      mixed(kHashStart, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(source)));
  for (double v : {t.x, t.y, t.scaleX, t.scaleY, alpha})
    key = mixed(key, v);
  if (!tints_.empty())
    key = mixed(key, static_cast<std::uint64_t>(std::hash<std::string>{}(tints_.key())));
  return key;
}

Graphic::ButtonState StageLayout::buttonState(const Clip& clip) const {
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

template <class Lay>
void StageLayout::layKeyed(std::uint64_t key, Lay&& lay) {
  graphicKey_ = key;
  Span span{pieces_.size(), 0};
  auto shown = shownSpans_.find(key);
  if (shown != shownSpans_.end()) {
    for (std::size_t i = 0; i < shown->second.count; ++i) {
      const Piece& p = shownPieces_[shown->second.first + i];
      if (p.picture) maker_->reuse(*p.picture);
      pieces_.push_back(p);
    }
  } else {
    lay();
  }
  span.count = pieces_.size() - span.first;
  spans_.emplace(key, span);
}

void StageLayout::addPiece(Piece p) {
  // The pieces of one graphic are told apart by their order.
  p.key = graphicKey_ = mixed(graphicKey_, std::uint64_t{1});
  if (clipping_) {
    p.clipped = true;
    p.clip = clip_;
  }
  PixelRect area = p.placement;
  if (clipping_ && !intersect(area, clip_, area)) return;
  if (!intersect(area, output_, area)) return;
  p.area = area;
  pieces_.push_back(p);
}

void StageLayout::layGraphic(const Graphic& g, const Transform& t, double alpha) {
  Rect out = t.apply(g.box);
  if (!drawable(out)) return;
  switch (g.kind) {
    case Graphic::Kind::Rect:
      layFill(out, tints_.apply(g.colour), alpha, g.cornerRadius * t.scaleX,
              g.cornerRadius * t.scaleY);
      break;
    case Graphic::Kind::Image: {
      // Whole pixels, and a copy made at that size: a software renderer copies an unscaled
      // picture several times faster than it filters a scaled one.
      int x = static_cast<int>(std::lround(out.x)), y = static_cast<int>(std::lround(out.y));
      int w = static_cast<int>(std::lround(out.x + out.w)) - x,
          h = static_cast<int>(std::lround(out.y + out.h)) - y;
      if (w < 1 || h < 1) return;
      if (w > kMostScreens * output_.w || h > kMostScreens * output_.h) {
        // Far larger than the screen: a copy of only the part on screen.
        PixelRect all{x, y, w, h}, shown;
        if (!intersect(all, output_, shown)) return;
        PixelRect part{shown.x - x, shown.y - y, shown.w, shown.h};
        if (Picture* pic = maker_->image(g.file, w, h, &part, tints_))
          layPicture(*pic, shown.x, shown.y, alpha);
        break;
      }
      if (Picture* pic = maker_->image(g.file, w, h, nullptr, tints_))
        layPicture(*pic, x, y, alpha);
      break;
    }
    case Graphic::Kind::Text:
      layText(g, out, t, alpha);
      break;
  }
}

void StageLayout::layText(const Graphic& g, const Rect& out, const Transform& t, double alpha) {
  // Made at the vertical scale and wrapped at the box width at that scale, so lines break
  // where they do at design size; the horizontal factor then stretches it.
  int pixels = static_cast<int>(std::lround(g.fontSize * t.scaleY));
  if (pixels < 1) return;
  int wrap = std::max(1, static_cast<int>(std::lround(g.box.w * t.scaleY)));
  double stretch = t.scaleX / t.scaleY;
  Picture* pic =
      g.runs.empty() && g.marks.empty()
          ? maker_->text(g.text, pixels, g.bold, g.colour, wrap, g.align, stretch, tints_)
          : maker_->laidText(g, pixels, wrap, stretch, tints_);
  if (!pic) return;
  double w = pic->rasterWidth * stretch, h = pic->height;
  double x = out.x;
  if (g.align == Graphic::Align::Centre) x = out.x + (out.w - w) / 2;
  if (g.align == Graphic::Align::Right) x = out.x + out.w - w;
  double y = out.y + (out.h - h) / 2;
  const int left = whole(x), top = whole(y);
  // Each mark behind the glyphs it covers as they are drawn: measured at the size made,
  // carried through the same stretch, and widened over blanks, never over a neighbouring glyph
  // (a full stop right after the word).
  const double toDrawn = static_cast<double>(pic->width) / pic->rasterWidth;
  for (const MarkBox& m : pic->marks) {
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
  layPicture(*pic, left, top, alpha);
}

void StageLayout::layTextField(const Clip& clip, const Transform& t, double alpha) {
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
    Picture* pic = maker_->text(clip.text(), pixels, def.bold, def.colour, wrap,
                                Graphic::Align::Left, stretch, tints_);
    if (!pic) return;
    layPicture(*pic, whole(out.x + pad), whole(out.y + (out.h - pic->height) / 2.0), alpha);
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
  Picture* pic = maker_->text(all.substr(from), pixels, def.bold, def.colour, -1,
                              Graphic::Align::Left, stretch, tints_);
  double textWidth = pic ? pic->rasterWidth * stretch : 0;
  double caretWidth = std::max(1.0, std::round(2 * t.scaleX));
  double x = out.x + pad;
  if (x + textWidth + caretWidth > out.x + out.w - pad)
    x = out.x + out.w - pad - caretWidth - textWidth;
  clip_ = PixelRect{static_cast<int>(std::floor(out.x)), static_cast<int>(std::floor(out.y)),
                    static_cast<int>(std::ceil(out.w)), static_cast<int>(std::ceil(out.h))};
  clipping_ = true;
  if (pic) layPicture(*pic, whole(x), whole(out.y + (out.h - pic->height) / 2.0), alpha);
  if (focused && look_.caretShown) {
    double h = maker_->lineHeight(pixels, def.bold);
    layFill(Rect{x + textWidth, out.y + (out.h - h) / 2, caretWidth, h}, tints_.apply(def.colour),
            alpha, 0, 0);
  }
  clipping_ = false;
}

void StageLayout::laySlider(const Clip& clip, const Transform& t, double alpha) {
  const timeline::SliderDef& def = *clip.def().slider;
  Rect track = t.apply(def.track);
  double trackRadius = std::min(def.track.w, def.track.h) / 2;
  layFill(track, tints_.apply(def.trackColour), alpha, trackRadius * t.scaleX,
          trackRadius * t.scaleY);
  timeline::Point c = t.apply(thumbCentre(def, clip.sliderValue()));
  double w = def.thumbSize * t.scaleX, h = def.thumbSize * t.scaleY;
  Rect thumb{c.x - w / 2, c.y - h / 2, w, h};
  // A thin dark rim so that a white thumb shows on a light track.
  PieceColour rim = tints_.apply(timeline::Colour{90, 100, 110, 255});
  layFill(thumb, rim, alpha, w / 2, h / 2);
  Rect inner{thumb.x + 2 * t.scaleX, thumb.y + 2 * t.scaleY, thumb.w - 4 * t.scaleX,
             thumb.h - 4 * t.scaleY};
  layFill(inner, tints_.apply(def.thumbColour), alpha, inner.w / 2, inner.h / 2);
}

void StageLayout::layPlot(const Clip& clip, const Transform& t, double alpha) {
  const timeline::PlotDef& def = *clip.def().plot;
  const std::vector<float>& values = clip.plotValues();
  if (values.empty()) return;
  const Rect box = def.box;
  const double column = box.w / static_cast<double>(values.size());
  const PieceColour colour = tints_.apply(def.colour);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double share = std::clamp(static_cast<double>(values[i]) / def.top, 0.0, 1.0);
    if (!(share > 0)) continue;
    const double x = box.x + column * static_cast<double>(i);
    Rect r;
    if (def.style == timeline::PlotDef::Style::Bars) {
      // At least a hairline, so that a quiet stretch still shows where the sound is.
      const double h = std::max(share * box.h, 1.0);
      r = Rect{x, box.y + (box.h - h) / 2, std::max(column, 1.0), h};
    } else {
      const double y = box.y + box.h - share * box.h;
      r = Rect{x + (column - def.dotSize) / 2, y - def.dotSize / 2, def.dotSize, def.dotSize};
    }
    layFill(t.apply(r), colour, alpha, 0, 0);
  }
}

void StageLayout::layFocusRing(Rect inner, const Transform& toOutput) {
  if (!drawable(inner)) return;
  // Never thinner than at design size, so that it shows at a glance on a small window too.
  const double sx = std::max(toOutput.scaleX, 1.0), sy = std::max(toOutput.scaleY, 1.0);
  for (const FocusRingBand& band : kFocusRingBands) {
    inner = Rect{inner.x - band.gap * sx, inner.y - band.gap * sy, inner.w + 2 * band.gap * sx,
                 inner.h + 2 * band.gap * sy};
    for (const Rect& side : bandSides(inner, band.width * sx, band.width * sy))
      layFill(side, band.colour, 1, 0, 0);
    inner = Rect{inner.x - band.width * sx, inner.y - band.width * sy,
                 inner.w + 2 * band.width * sx, inner.h + 2 * band.width * sy};
  }
}

void StageLayout::layFill(const Rect& r, PieceColour c, double alpha, double radiusX,
                          double radiusY) {
  if (!drawable(r)) return;
  radiusX = std::min(radiusX, r.w);
  radiusY = std::min(radiusY, r.h);
  c.a = alphaByte(c.a / 255.0 * alpha);
  if (c.a == 0) return;
  // Whole pixels, so that the pieces below meet without gaps or overlaps; an opaque fill needs
  // no blending, which on a software renderer is several times faster.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)),
            y1 = static_cast<int>(std::lround(r.y + r.h));
  if (x1 <= x0 || y1 <= y0) return;
  const int rx = std::min(static_cast<int>(std::lround(std::max(radiusX, 0.0))), (x1 - x0) / 2);
  const int ry = std::min(static_cast<int>(std::lround(std::max(radiusY, 0.0))), (y1 - y0) / 2);
  auto fill = [&](PixelRect where) {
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
  if ((x1 - x0) * (y1 - y0) <= kMostPanelPicturePixels) {
    Piece p;
    p.picture = &maker_->rounded(x1 - x0, y1 - y0, rx, ry, c, nullptr);
    p.placement = {x0, y0, x1 - x0, y1 - y0};
    addPiece(p);
    return;
  }
  // Large: a cross of three rects and a quarter of a coloured ellipse in each corner square,
  // none overlapping, so a see-through colour is blended once everywhere.
  fill({x0, y0 + ry, x1 - x0, y1 - y0 - 2 * ry});
  fill({x0 + rx, y0, x1 - x0 - 2 * rx, ry});
  fill({x0 + rx, y1 - ry, x1 - x0 - 2 * rx, ry});
  const PixelRect quarters[4] = {
      {0, 0, rx, ry}, {rx, 0, rx, ry}, {0, ry, rx, ry}, {rx, ry, rx, ry}};
  const PixelRect at[4] = {
      {x0, y0, rx, ry}, {x1 - rx, y0, rx, ry}, {x0, y1 - ry, rx, ry}, {x1 - rx, y1 - ry, rx, ry}};
  // One ellipse serves all four corners while it is no larger than the screen. A larger one
  // (a radius only the box bounds) is made corner by corner as far as each shows, so that no
  // radius costs more than the screen's pixels.
  const bool wholeEllipse = std::int64_t{2 * rx} * (2 * ry) <= std::int64_t{output_.w} * output_.h;
  Picture* corners = wholeEllipse ? &maker_->rounded(2 * rx, 2 * ry, rx, ry, c, nullptr) : nullptr;
  for (int i = 0; i < 4; ++i) {
    Piece p;
    if (corners) {
      p.picture = corners;
      p.source = quarters[i];
      p.placement = at[i];
    } else {
      PixelRect shown;
      if (!intersect(at[i], output_, shown)) continue;
      const PixelRect part{quarters[i].x + shown.x - at[i].x, quarters[i].y + shown.y - at[i].y,
                           shown.w, shown.h};
      p.picture = &maker_->rounded(2 * rx, 2 * ry, rx, ry, c, &part);
      p.placement = shown;
    }
    addPiece(p);
  }
}

void StageLayout::layPicture(Picture& picture, int x, int y, double alpha) {
  std::uint8_t a = alphaByte(alpha);
  if (a == 0) return;
  Piece p;
  p.picture = &picture;
  p.placement = {x, y, picture.width, picture.height};
  p.alpha = a;
  p.covers = picture.opaque && a == 255;
  addPiece(p);
}

}  // namespace platform::layout
