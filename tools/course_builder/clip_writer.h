#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "timeline/clip_def.h"

namespace builder {

// "#rrggbb" or "#rrggbbaa", as clip files write colours. A malformed one in a constant does not
// compile.
constexpr timeline::Colour colour(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("not a colour #rrggbb or #rrggbbaa");
  };
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
    throw std::invalid_argument("not a colour #rrggbb or #rrggbbaa");
  auto byte = [&](std::size_t at) {
    return static_cast<unsigned char>(digit(hex[at]) * 16 + digit(hex[at + 1]));
  };
  return {byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : static_cast<unsigned char>(255)};
}

// The graphics the layouts draw, on frame 1 in every button state until told otherwise.
timeline::Graphic rectGraphic(timeline::Rect box, timeline::Colour fill, double radius = 0);
timeline::Graphic imageGraphic(timeline::Rect box, std::string file);
timeline::Graphic textGraphic(timeline::Rect box, std::string text, double size,
                              timeline::Colour ink, bool bold = false,
                              timeline::Graphic::Align align = timeline::Graphic::Align::Left);
// A text of runs side by side on one line; its text is theirs one after another.
timeline::Graphic runsGraphic(timeline::Rect box, std::vector<timeline::TextRun> runs, double size,
                              timeline::Colour ink);
timeline::Graphic onFrames(timeline::Graphic graphic, int first, int last);

// The course's flat button fills in `box`, one for each pointer state: the accent for the
// strong choice of a row, a soft tint for the others.
void addButtonFills(timeline::ClipDef& button, timeline::Rect box, bool strong);
// Those fills under a label centred in bold, white on the accent and ink on the tint.
void addButtonFace(timeline::ClipDef& button, timeline::Rect box, const std::string& label,
                   bool strong, double size);

// A child on frames [first, last] of its parent, standing at (x, y) from its first frame.
timeline::Placement placed(std::string name, const timeline::ClipDef& clip, int first, int last,
                           double x = 0, double y = 0, double alpha = 1);
// A later keyframe of `p`: what `change` makes of the one before it, on `frame`.
template <typename Change>
void addKey(timeline::Placement& p, int frame, Change change) {
  timeline::KeyFrame key = p.keys.back();
  key.frame = frame;
  change(key);
  p.keys.push_back(key);
}

void addLabel(timeline::ClipDef& clip, int frame, const std::string& label);

// A definition as the loader reads it back: a field is left out where it holds what the loader
// would take in its place, and whole numbers are written without a fraction. Throws
// std::logic_error for a definition the loader could not give back (a placement with no clip or
// no keyframe on its first frame, runs whose texts are not the graphic's text).
nlohmann::json clipJson(const timeline::ClipDef& clip);

// The clips of one clip file, by name. Children point at clips of the file, which stay where
// they are as others are added.
class ClipFile {
 public:
  // A new clip of `frames` frames; throws std::logic_error for a name used already.
  timeline::ClipDef& add(const std::string& name, int frames = 1);
  // Moves every clip of `other` in, where each stays; throws for a name both use.
  void take(ClipFile&& other);
  const timeline::ClipDef& at(const std::string& name) const { return clips_.at(name); }
  // {"clips": {name: definition, ...}}
  nlohmann::json json() const;

 private:
  std::map<std::string, timeline::ClipDef> clips_;
};

}  // namespace builder
