/*
 * Builds clip definitions and turns them into the JSON of clip files. The small builders return
 * graphics and placements for a caller to put into a ClipDef; ClipFile owns the definitions, and
 * its json() sends each through clipJson, which hands graphics, children, field and slider to
 * their own writers. Many fields are left out when they equal a default-constructed value or the
 * keyframe before, so those defaults must agree with what the loader assumes. Placements point at
 * their clips, which must therefore stay alive and in place until the JSON is written.
 */
#include "clip_writer.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace builder {

using nlohmann::json;
using timeline::ClipDef;
using timeline::Colour;
using timeline::FrameSpan;
using timeline::Graphic;
using timeline::KeyFrame;
using timeline::Placement;
using timeline::Rect;

namespace {

// Whole numbers as integers, so that a box reads 40 rather than 40.0.
json number(double v) {
  // Below 1e15 the cast fits a long long and a double still holds whole numbers exactly. 40.0
  // becomes 40 and 2.5 stays as it is; NaN and the infinities fail the first test and are never
  // cast.
  if (std::abs(v) < 1e15 && v == std::floor(v)) return static_cast<long long>(v);
  return v;
}

json colourJson(Colour c) {
  // Room for the longest form: #, eight digits and the closing null.
  char hex[10];
  // Full opacity takes the short form, which colour() reads back as alpha 255.
  if (c.a == 255) {
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
  } else {
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  }
  return hex;
}

bool sameColour(Colour a, Colour b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void writeBox(json& out, const Rect& box) {
  out["x"] = number(box.x);
  out["y"] = number(box.y);
  out["w"] = number(box.w);
  out["h"] = number(box.h);
}

// A span is left out where it covers every frame, as the loader takes a missing one.
void writeSpan(json& out, const FrameSpan& span, int frameCount) {
  // In a parent of 385 frames, a span of 1 to 385 writes nothing and one of 2 to 385 writes [2,
  // 385].
  if (span.first != 1 || span.last != frameCount) out["frames"] = {span.first, span.last};
}

const char* alignName(Graphic::Align a) {
  switch (a) {
    case Graphic::Align::Left:
      return "left";
    case Graphic::Align::Centre:
      return "center";
    case Graphic::Align::Right:
      return "right";
  }
  return "left";
}

void writeText(json& out, const Graphic& g) {
  const Graphic plain;
  if (g.fontSize != plain.fontSize) out["size"] = number(g.fontSize);
  if (g.bold) out["bold"] = true;
  out["color"] = colourJson(g.colour);
  if (g.align != Graphic::Align::Left) out["align"] = alignName(g.align);
  if (g.runs.empty()) {
    out["text"] = g.text;
  } else {
    std::string all;
    json runs = json::array();
    for (const timeline::TextRun& r : g.runs) {
      all += r.text;
      json run = {{"text", r.text}};
      // Compared with the graphic's own setting, not with false, so a plain run inside a bold text
      // writes "bold": false.
      if (r.bold != g.bold) run["bold"] = r.bold;
      if (!sameColour(r.colour, g.colour)) run["color"] = colourJson(r.colour);
      runs.push_back(run);
    }
    // Only the runs are written when there are any, so a differing g.text would be lost without a
    // word. Runs "ab" and "c" need the text "abc".
    if (all != g.text) throw std::logic_error("a text's runs do not make its text: " + g.text);
    out["runs"] = runs;
  }
  // Leaves early, so a field that does not depend on marks must be written above this line.
  if (g.marks.empty()) return;
  json marks = json::array();
  for (const timeline::TextMark& m : g.marks) {
    json mark = {{"from", m.from}, {"to", m.to}, {"color", colourJson(m.colour)}};
    if (m.radius != 0) mark["radius"] = number(m.radius);
    if (m.pad != 0) mark["pad"] = number(m.pad);
    marks.push_back(mark);
  }
  out["marks"] = marks;
}

json graphicJson(const Graphic& g, int frameCount) {
  json out = json::object();
  writeSpan(out, g.frames, frameCount);
  writeBox(out, g.box);
  switch (g.kind) {
    case Graphic::Kind::Rect:
      out["type"] = "rect";
      out["color"] = colourJson(g.colour);
      if (g.cornerRadius != 0) out["radius"] = number(g.cornerRadius);
      break;
    case Graphic::Kind::Image:
      out["type"] = "image";
      out["file"] = g.file;
      break;
    case Graphic::Kind::Text:
      out["type"] = "text";
      writeText(out, g);
      break;
  }
  if (g.state != Graphic::ButtonState::Any) out["state"] = timeline::buttonStateName(g.state);
  return out;
}

// The display properties of `key` that differ from `before`, the keyframe whose values it
// keeps where it says nothing.
void writeChanges(json& out, const KeyFrame& key, const KeyFrame& before) {
  // The test is for change, not for zero: x going from 5 back to 0 writes 0, since leaving it out
  // would keep the 5.
  auto write = [&](const char* field, double v, double was) {
    if (v != was) out[field] = number(v);
  };
  write("x", key.x, before.x);
  write("y", key.y, before.y);
  write("scaleX", key.scaleX, before.scaleX);
  write("scaleY", key.scaleY, before.scaleY);
  write("alpha", key.alpha, before.alpha);
}

json placementJson(const Placement& p, int parentFrames) {
  if (!p.clip) throw std::logic_error("child \"" + p.name + "\" places no clip");
  // The first keyframe's frame number is not written and is implied by the start of the span, so
  // the two must agree. The empty test comes first because front() needs an element.
  if (p.keys.empty() || p.keys.front().frame != p.frames.first)
    throw std::logic_error("child \"" + p.name + "\" has no keyframe on its first frame");
  json out = {{"name", p.name}, {"clip", p.clip->name}};
  writeSpan(out, p.frames, parentFrames);
  // The first keyframe has none before it, so it is measured against a default one and its changes
  // go on the child itself.
  writeChanges(out, p.keys.front(), KeyFrame{});
  if (p.keys.size() > 1) {
    json keys = json::array();
    for (std::size_t i = 1; i < p.keys.size(); ++i) {
      json key = {{"frame", p.keys[i].frame}};
      // Each key is measured against its neighbour, not the first. With x at 0, 40 and 40, the
      // second key writes x 40 and the third only its frame.
      writeChanges(key, p.keys[i], p.keys[i - 1]);
      keys.push_back(key);
    }
    out["keys"] = keys;
  }
  if (!p.visible) out["visible"] = false;
  if (!p.pointerEvents) out["pointerEvents"] = false;
  return out;
}

json textFieldJson(const timeline::TextFieldDef& f) {
  const timeline::TextFieldDef plain;
  json out = json::object();
  if (f.editable) out["editable"] = true;
  if (f.maxChars != plain.maxChars) out["maxChars"] = f.maxChars;
  writeBox(out, f.box);
  if (f.fontSize != plain.fontSize) out["size"] = number(f.fontSize);
  if (f.bold) out["bold"] = true;
  out["color"] = colourJson(f.colour);
  out["background"] = colourJson(f.background);
  if (!f.initialText.empty()) out["text"] = f.initialText;
  return out;
}

json sliderJson(const timeline::SliderDef& s) {
  const timeline::SliderDef plain;
  json out = json::object();
  writeBox(out, s.track);
  out["min"] = number(s.minimum);
  out["max"] = number(s.maximum);
  out["value"] = number(s.initial);
  if (s.thumbSize != plain.thumbSize) out["thumb"] = number(s.thumbSize);
  out["trackColor"] = colourJson(s.trackColour);
  out["thumbColor"] = colourJson(s.thumbColour);
  return out;
}

}  // namespace

Graphic rectGraphic(Rect box, Colour fill, double radius) {
  Graphic g;
  g.kind = Graphic::Kind::Rect;
  g.box = box;
  g.colour = fill;
  g.cornerRadius = radius;
  return g;
}

Graphic imageGraphic(Rect box, std::string file) {
  Graphic g;
  g.kind = Graphic::Kind::Image;
  g.box = box;
  g.file = std::move(file);
  return g;
}

// Appends one rounded rectangle per pointer state and marks the clip as a button. Colours and
// states are paired by index, so both lists must keep the same order.
void addButtonFills(timeline::ClipDef& button, Rect box, bool strong) {
  // Up, over and down, darker as the press goes in.
  constexpr Colour kStrong[3] = {colour("#2f6f9f"), colour("#2a6796"), colour("#255a82")};
  constexpr Colour kSoft[3] = {colour("#eaf1f6"), colour("#d5e5f1"), colour("#bcd4e7")};
  const Colour* fill = strong ? kStrong : kSoft;
  const Graphic::ButtonState states[3] = {Graphic::ButtonState::Up, Graphic::ButtonState::Over,
                                          Graphic::ButtonState::Down};
  button.button = true;
  for (int i = 0; i < 3; ++i) {
    button.graphics.push_back(rectGraphic(box, fill[i], 14));
    button.graphics.back().state = states[i];
  }
}

void addButtonFace(timeline::ClipDef& button, Rect box, const std::string& label, bool strong,
                   double size) {
  // The fills go in before the label so that they lie under it. The label is given no state, so
  // one graphic serves all three.
  addButtonFills(button, box, strong);
  button.graphics.push_back(textGraphic(box, label, size, colour(strong ? "#ffffff" : "#23405a"),
                                        true, Graphic::Align::Centre));
}

Graphic textGraphic(Rect box, std::string text, double size, Colour ink, bool bold,
                    Graphic::Align align) {
  Graphic g;
  g.kind = Graphic::Kind::Text;
  g.box = box;
  g.text = std::move(text);
  g.fontSize = size;
  g.colour = ink;
  g.bold = bold;
  g.align = align;
  return g;
}

Graphic runsGraphic(Rect box, std::vector<timeline::TextRun> runs, double size, Colour ink) {
  Graphic g = textGraphic(box, "", size, ink);
  // The text is joined before the runs are moved away below; this is what satisfies the check in
  // writeText.
  for (const timeline::TextRun& r : runs)
    g.text += r.text;
  g.runs = std::move(runs);
  return g;
}

Graphic onFrames(Graphic graphic, int first, int last) {
  graphic.frames = {first, last};
  return graphic;
}

Placement placed(std::string name, const ClipDef& clip, int first, int last, double x, double y,
                 double alpha) {
  Placement p;
  p.name = std::move(name);
  // Keeps the address, not a copy: the clip must outlive the placement, so never pass a temporary.
  p.clip = &clip;
  p.frames = {first, last};
  // Puts a keyframe on the first frame, as placementJson demands, and gives addKey one to copy
  // from. The two ones are the scales.
  p.keys.push_back({first, x, y, 1, 1, alpha});
  return p;
}

void addLabel(ClipDef& clip, int frame, const std::string& label) {
  // Kept in both directions, so the maps must change together; clipJson writes from frameLabels
  // alone.
  clip.frameLabels[frame] = label;
  clip.labelFrames[label] = frame;
}

json clipJson(const ClipDef& clip) {
  json out = {{"frames", clip.frameCount}};
  if (!clip.frameLabels.empty()) {
    json labels = json::array();
    for (const auto& [frame, label] : clip.frameLabels)
      labels.push_back({frame, label});
    out["labels"] = labels;
  }
  if (!clip.graphics.empty()) {
    json graphics = json::array();
    // Written in the order they were added. An arrangement's source names graphics by index, so
    // inserting or reordering one shifts which graphic its changes reach.
    for (const Graphic& g : clip.graphics)
      graphics.push_back(graphicJson(g, clip.frameCount));
    out["graphics"] = graphics;
  }
  if (!clip.placements.empty()) {
    json children = json::array();
    for (const Placement& p : clip.placements)
      children.push_back(placementJson(p, clip.frameCount));
    out["children"] = children;
  }
  if (clip.sound) out["sound"] = {{"file", clip.sound->file}, {"frames", clip.sound->frameCount}};
  if (clip.textField) out["textField"] = textFieldJson(*clip.textField);
  if (clip.slider) out["slider"] = sliderJson(*clip.slider);
  if (clip.button) out["button"] = true;
  if (!clip.autoPlay) out["autoPlay"] = false;
  if (!clip.stopFrames.empty()) out["stopFrames"] = clip.stopFrames;
  return out;
}

ClipDef& ClipFile::add(const std::string& name, int frames) {
  // try_emplace leaves an existing clip untouched. Map nodes do not move, so the returned
  // reference stays good as more clips are added.
  auto [it, isNew] = clips_.try_emplace(name);
  if (!isNew) throw std::logic_error("clip \"" + name + "\" made twice");
  it->second.name = name;
  it->second.frameCount = frames;
  return it->second;
}

void ClipFile::take(ClipFile&& other) {
  // All names are checked before anything moves, so a throw leaves both files as they were; merge
  // alone would quietly leave duplicates behind in `other`.
  for (const auto& [name, clip] : other.clips_) {
    if (clips_.count(name)) throw std::logic_error("clip \"" + name + "\" made twice");
  }
  // merge relinks the nodes without copying them, so placements that point at these clips remain
  // valid.
  clips_.merge(other.clips_);
}

json ClipFile::json() const {
  // The type is spelled in full because inside this class `json` names the method.
  nlohmann::json clips = nlohmann::json::object();
  for (const auto& [name, clip] : clips_)
    clips[name] = clipJson(clip);
  return {{"clips", clips}};
}

}  // namespace builder
