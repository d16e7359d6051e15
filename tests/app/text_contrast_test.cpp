// Every text of the built course against what it is drawn on, by the contrast ratio of relative
// luminances (sRGB): at least 4.5:1, small text and large alike. What lies beneath a text is
// found in the content itself: the fills and art below it in its own clip, then in each clip that
// holds it (the siblings placed under it with everything they hold, then the holder's own
// graphics), down to the page. Art is read pixel by pixel under the text's box, and see-through
// fills are laid over what lies under them, so the worst pixel that the text may stand on counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/course_content.h"
#include "platform/sdl/image_library.h"

namespace {

using timeline::ClipDef;
using timeline::Colour;
using timeline::FrameSpan;
using timeline::Graphic;
using timeline::Rect;

constexpr double kLeastContrast = 4.5;

double linear(unsigned char channel) {
  double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour c) {
  static const auto table = [] {
    std::array<double, 256> t{};
    for (int v = 0; v < 256; ++v)
      t[v] = linear(static_cast<unsigned char>(v));
    return t;
  }();
  return 0.2126 * table[c.r] + 0.7152 * table[c.g] + 0.0722 * table[c.b];
}

double contrast(Colour a, Colour b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast found, and the colour beneath that gave it.
struct Worst {
  double ratio = 1e9;
  Colour under;
  void take(Colour text, Colour c) {
    double r = contrast(text, c);
    if (r < ratio) *this = Worst{r, c};
  }
  void take(const Worst& other) {
    if (other.ratio < ratio) *this = other;
  }
};

// `top` laid over an opaque `under`.
Colour over(Colour top, Colour under) {
  auto mix = [&](unsigned char t, unsigned char u) {
    return static_cast<unsigned char>(std::lround((t * top.a + u * (255 - top.a)) / 255.0));
  };
  return Colour{mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

bool overlaps(FrameSpan a, FrameSpan b) {
  return a.first <= b.last && b.first <= a.last;
}

bool statesMeet(Graphic::ButtonState a, Graphic::ButtonState b) {
  return a == Graphic::ButtonState::Any || b == Graphic::ButtonState::Any || a == b;
}

Rect intersection(const Rect& a, const Rect& b) {
  double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

bool covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

// Where a clip is seen in its holder: at its last key that shows it (the start-up slides and the
// panels' openings come to rest there; a quiz question's objects stand off the stage but on
// their own frame).
const timeline::KeyFrame& seenAt(const timeline::Placement& p) {
  for (size_t i = p.keys.size(); i-- > 0;) {
    if (p.keys[i].alpha > 0) return p.keys[i];
  }
  return p.keys.back();
}

struct Place {
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
  Rect apply(const Rect& r) const {
    return Rect{x + r.x * scaleX, y + r.y * scaleY, r.w * scaleX, r.h * scaleY};
  }
  Place then(const timeline::KeyFrame& k) const {
    return Place{x + k.x * scaleX, y + k.y * scaleY, scaleX * k.scaleX, scaleY * k.scaleY};
  }
};

// A fill that may lie beneath a text, in design coordinates.
struct Layer {
  Rect box;
  Colour colour;     // a rect's fill
  std::string file;  // or art
  bool fullyCovers(const Rect& r) const {
    return file.empty() && colour.a == 255 && covers(box, r);
  }
};

class Beneath {
 public:
  explicit Beneath(const content::CourseContent& course)
      : course_(course), art_(course.folder, 64u << 20) {}

  // The lowest contrast of `text` over `layers` (topmost first) anywhere in `box`.
  Worst worst(Colour text, const std::vector<Layer>& layers, size_t from, const Rect& box) {
    for (size_t i = from; i < layers.size(); ++i) {
      const Layer& layer = layers[i];
      Rect meet = intersection(layer.box, box);
      if (meet.w <= 0 || meet.h <= 0) continue;
      if (!layer.file.empty()) return worstOverArt(text, layers, i, meet, box);
      Worst result;
      if (layer.colour.a == 255) {
        result.take(text, layer.colour);
      } else {
        for (Colour under : colours(layers, i + 1, meet))
          result.take(text, over(layer.colour, under));
      }
      // Where the fill does not reach, the text stands on what lies under it.
      if (!covers(layer.box, box)) result.take(worst(text, layers, i + 1, box));
      return result;
    }
    Worst page;
    page.take(text, kPage);
    return page;
  }

 private:
  static constexpr Colour kPage{0, 0, 0, 255};  // what the renderer clears to

  static std::vector<Colour> distinct(std::vector<Colour> colours) {
    auto key = [](Colour c) { return c.r << 24 | c.g << 16 | c.b << 8 | c.a; };
    std::sort(colours.begin(), colours.end(), [&](Colour a, Colour b) { return key(a) < key(b); });
    colours.erase(std::unique(colours.begin(), colours.end(),
                              [&](Colour a, Colour b) { return key(a) == key(b); }),
                  colours.end());
    return colours;
  }

  // The colours a see-through layer may be laid on: each one's contrast is what counts, so
  // these are sampled, not averaged.
  std::vector<Colour> colours(const std::vector<Layer>& layers, size_t from, const Rect& box) {
    for (size_t i = from; i < layers.size(); ++i) {
      const Layer& layer = layers[i];
      Rect meet = intersection(layer.box, box);
      if (meet.w <= 0 || meet.h <= 0) continue;
      std::vector<Colour> found;
      if (!layer.file.empty()) {
        forEachPixel(layer, meet, [&](Colour p) { found.push_back(p); });
        if (found.empty()) continue;
      } else if (layer.colour.a == 255) {
        found.push_back(layer.colour);
      } else {
        for (Colour under : colours(layers, i + 1, meet))
          found.push_back(over(layer.colour, under));
      }
      std::vector<Colour> rest;
      bool seeThrough =
          std::any_of(found.begin(), found.end(), [](Colour c) { return c.a != 255; });
      if (seeThrough || !covers(layer.box, box)) rest = colours(layers, i + 1, box);
      for (Colour& c : found) {
        if (c.a != 255) c = over(c, rest.front());
      }
      if (!covers(layer.box, box)) found.insert(found.end(), rest.begin(), rest.end());
      return distinct(found);
    }
    return {kPage};
  }

  Worst worstOverArt(Colour text, const std::vector<Layer>& layers, size_t i, const Rect& meet,
                     const Rect& box) {
    Worst result;
    bool seeThrough = false;
    forEachPixel(layers[i], meet, [&](Colour p) {
      if (p.a == 255) {
        result.take(text, p);
      } else {
        seeThrough = true;
      }
    });
    if (seeThrough || !covers(layers[i].box, box)) {
      // Art with clear parts: its edges and the holes lie over what is under the art. A clear
      // pixel's own colour is mixed in by how much it covers.
      for (Colour under : colours(layers, i + 1, meet)) {
        forEachPixel(layers[i], meet, [&](Colour p) {
          if (p.a != 255) result.take(text, over(p, under));
        });
      }
      if (!covers(layers[i].box, box)) result.take(worst(text, layers, i + 1, box));
    }
    return result;
  }

  template <class Fn>
  void forEachPixel(const Layer& layer, const Rect& area, Fn&& fn) {
    SDL_Surface* s = art_.surface(layer.file);
    ASSERT_NE(s, nullptr) << layer.file;
    SDL_LockSurface(s);
    int x0 = static_cast<int>((area.x - layer.box.x) / layer.box.w * s->w);
    int x1 = static_cast<int>(std::ceil((area.x + area.w - layer.box.x) / layer.box.w * s->w));
    int y0 = static_cast<int>((area.y - layer.box.y) / layer.box.h * s->h);
    int y1 = static_cast<int>(std::ceil((area.y + area.h - layer.box.y) / layer.box.h * s->h));
    for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y) {
      const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
      for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
        if (a > 0) fn(Colour{r, g, b, a});
      }
    }
    SDL_UnlockSurface(s);
  }

  const content::CourseContent& course_;
  platform::sdl::ImageLibrary art_;
};

struct Finding {
  std::string where;
  std::string text;
  Colour colour;
  Worst worst;
};

std::string hex(Colour c) {
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", c.r, c.g, c.b);
  return out;
}

// Walks the clip tree from the root, every placement on every frame, keeping what lies under the
// clip it stands in (topmost first).
class ContrastSurvey {
 public:
  explicit ContrastSurvey(const content::CourseContent& course) : beneath_(course) {}

  void visit(const ClipDef& clip, const std::string& path, const Place& place,
             const std::vector<Layer>& under, FrameSpan shown) {
    if (++depth_ <= 64) {
      // A button draws one of its looks at a time: each is what its texts may stand on.
      bool looks = std::any_of(clip.graphics.begin(), clip.graphics.end(), [](const Graphic& g) {
        return g.state != Graphic::ButtonState::Any;
      });
      if (!looks) {
        visitInState(clip, path, place, under, shown, Graphic::ButtonState::Any);
      } else {
        for (auto state :
             {Graphic::ButtonState::Up, Graphic::ButtonState::Over, Graphic::ButtonState::Down})
          visitInState(clip, path, place, under, shown, state);
      }
    }
    --depth_;
  }

  const std::vector<Finding>& findings() const { return findings_; }
  int textsChecked() const { return checked_; }

 private:
  void visitInState(const ClipDef& clip, const std::string& path, const Place& place,
                    const std::vector<Layer>& under, FrameSpan shown, Graphic::ButtonState state) {
    std::vector<std::pair<const Graphic*, Layer>> own;  // bottom first
    for (const Graphic& g : clip.graphics) {
      if (!statesMeet(g.state, state)) continue;
      if (g.kind != Graphic::Kind::Text) {
        own.push_back({&g, Layer{place.apply(g.box), g.colour, g.file}});
        continue;
      }
      std::vector<Layer> layers;
      for (size_t i = own.size(); i-- > 0;) {
        if (overlaps(own[i].first->frames, g.frames)) layers.push_back(own[i].second);
      }
      layers.insert(layers.end(), under.begin(), under.end());
      check(path, g.text, g.colour, layers, place.apply(g.box));
    }
    if (clip.textField) {
      const auto& field = *clip.textField;
      std::vector<Layer> layers;
      if (field.background.a > 0)
        layers.push_back(Layer{place.apply(field.box), field.background, {}});
      for (size_t i = own.size(); i-- > 0;)
        layers.push_back(own[i].second);
      layers.insert(layers.end(), under.begin(), under.end());
      check(path, field.initialText.empty() ? "(field)" : field.initialText, field.colour, layers,
            place.apply(field.box));
    }
    for (size_t i = 0; i < clip.placements.size(); ++i) {
      const timeline::Placement& child = clip.placements[i];
      if (!overlaps(child.frames, shown)) continue;
      std::vector<Layer> layers;
      // Siblings placed below it, topmost first, with all they hold.
      for (size_t j = i; j-- > 0;) {
        const timeline::Placement& sibling = clip.placements[j];
        if (!overlaps(sibling.frames, child.frames)) continue;
        fills(*sibling.clip, place.then(seenAt(sibling)), layers, 0);
      }
      for (size_t k = own.size(); k-- > 0;) {
        if (overlaps(own[k].first->frames, child.frames)) layers.push_back(own[k].second);
      }
      layers.insert(layers.end(), under.begin(), under.end());
      visit(*child.clip, path + "/" + child.name, place.then(seenAt(child)), layers,
            FrameSpan{1, child.clip->frameCount});
    }
  }

  // Everything a clip draws but its texts, topmost first, appended to `out`.
  void fills(const ClipDef& clip, const Place& place, std::vector<Layer>& out, int depth) {
    if (depth > 64) return;
    for (size_t i = clip.placements.size(); i-- > 0;) {
      const auto& child = clip.placements[i];
      fills(*child.clip, place.then(seenAt(child)), out, depth + 1);
    }
    if (clip.slider)
      out.push_back(Layer{place.apply(clip.slider->track), clip.slider->trackColour, {}});
    if (clip.textField && clip.textField->background.a > 0)
      out.push_back(Layer{place.apply(clip.textField->box), clip.textField->background, {}});
    for (size_t i = clip.graphics.size(); i-- > 0;) {
      const Graphic& g = clip.graphics[i];
      if (g.kind != Graphic::Kind::Text) out.push_back(Layer{place.apply(g.box), g.colour, g.file});
    }
  }

  void check(const std::string& path, const std::string& text, Colour colour,
             const std::vector<Layer>& layers, const Rect& box) {
    if (box.empty()) return;  // drawn at no size: a control the arrangement gives no room
    ++checked_;
    Worst worst = beneath_.worst(colour, layers, 0, box);
    if (colour.a != 255) worst.ratio = 0;  // the course draws its texts in solid colours
    if (worst.ratio < kLeastContrast) findings_.push_back({path, text, colour, worst});
  }

  Beneath beneath_;
  std::vector<Finding> findings_;
  int checked_ = 0;
  int depth_ = 0;
};

const content::CourseContent& builtCourse() {
  static std::unique_ptr<content::CourseContent> course = [] {
    const char* folder = std::getenv("COURSE_ASSETS");
    if (!folder) throw std::runtime_error("COURSE_ASSETS is not set");
    return content::loadCourse(folder);
  }();
  return *course;
}

TEST(TextContrast, EveryTextStandsOutFromWhatItIsDrawnOn) {
  const content::CourseContent& course = builtCourse();
  ContrastSurvey survey(course);
  survey.visit(*course.root, "", Place{}, {}, FrameSpan{1, course.root->frameCount});
  ASSERT_GT(survey.textsChecked(), 500) << "the survey reached the course's texts";
  std::ostringstream report;
  for (const Finding& f : survey.findings())
    report << (f.where.empty() ? "/" : f.where) << " \"" << f.text.substr(0, 40) << "\" "
           << hex(f.colour) << " on " << hex(f.worst.under) << ": "
           << std::round(f.worst.ratio * 100) / 100 << ":1\n";
  EXPECT_TRUE(survey.findings().empty()) << survey.findings().size() << " texts below 4.5:1:\n"
                                         << report.str();
}

}  // namespace
