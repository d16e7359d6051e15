/*
 * Walks two definitions field by field and keeps the first difference as text. Both public
 * functions make a short-lived object that holds the place's name and the message; the helpers for
 * graphics, placements and spans all end in one comparison that does nothing once a message is
 * there. So the order of the calls decides which difference is reported. Comparing two courses
 * repeats this for each clip, found in the other course by name.
 */
#pragma once

#include <sstream>
#include <string>

#include "content/course_content.h"
#include "timeline/clip_def.h"

// Where two clip definitions differ, as "clip.field: a | b", or "" when they are the same in
// every field the app reads. Children are compared by the name of the clip they place, so that
// definitions of two loads compare.
class ClipDefDifference {
 public:
  static std::string of(const timeline::ClipDef& a, const timeline::ClipDef& b) {
    ClipDefDifference d(a.name);
    d.clip(a, b);
    return d.found_;
  }

  // The clips two courses define, name by name, and their roots.
  static std::string of(const content::CourseContent& a, const content::CourseContent& b) {
    // Compares the root names and the number of clips first. With equal numbers, and each of the
    // first course's names found in the second, no clip can be in the second alone, so one pass
    // over the first is enough.
    ClipDefDifference d("course");
    d.same("root", a.root->name, b.root->name);
    d.same("clips", a.clips.size(), b.clips.size());
    for (const auto& [name, clip] : a.clips) {
      if (!d.found_.empty()) break;
      const timeline::ClipDef* other = b.clip(name);
      if (!other) return "course: clip \"" + name + "\" only in the first";
      // The inner message already begins with its own clip's name, so it replaces the empty one as
      // it is.
      d.found_ = of(*clip, *other);
    }
    return d.found_;
  }

 private:
  explicit ClipDefDifference(std::string where) : where_(std::move(where)) {}

  template <typename T>
  static std::string shown(const T& v) {
    // A stream writes a bool as 1 or 0, and a floating-point number with six significant digits,
    // so two values that differ further along are reported although they print alike.
    std::ostringstream out;
    out << v;
    return out.str();
  }

  // Both values must be of one type T, which is why some callers convert first. Colours,
  // rectangles and frame spans go to the overloads below, which come back here for each part.
  template <typename T>
  void same(const std::string& field, const T& a, const T& b) {
    if (!found_.empty() || a == b) return;
    found_ = where_ + "." + field + ": " + shown(a) + " | " + shown(b);
  }

  // As int, a channel prints as a number even where its type is a character type.
  void same(const std::string& field, timeline::Colour a, timeline::Colour b) {
    same(field + ".r", int(a.r), int(b.r));
    same(field + ".g", int(a.g), int(b.g));
    same(field + ".b", int(a.b), int(b.b));
    same(field + ".a", int(a.a), int(b.a));
  }

  void same(const std::string& field, const timeline::Rect& a, const timeline::Rect& b) {
    same(field + ".x", a.x, b.x);
    same(field + ".y", a.y, b.y);
    same(field + ".w", a.w, b.w);
    same(field + ".h", a.h, b.h);
  }

  void same(const std::string& field, const timeline::FrameSpan& a, const timeline::FrameSpan& b) {
    same(field + ".first", a.first, b.first);
    same(field + ".last", a.last, b.last);
  }

  void graphic(const std::string& at, const timeline::Graphic& a, const timeline::Graphic& b) {
    same(at + ".kind", int(a.kind), int(b.kind));
    same(at + ".frames", a.frames, b.frames);
    same(at + ".box", a.box, b.box);
    same(at + ".colour", a.colour, b.colour);
    same(at + ".cornerRadius", a.cornerRadius, b.cornerRadius);
    same(at + ".file", a.file, b.file);
    same(at + ".text", a.text, b.text);
    same(at + ".runs", a.runs.size(), b.runs.size());
    // The sizes were compared just above, and a difference there has set the message, so this loop
    // does not start and b.runs[i] stays in range: 3 runs against 2 give "runs: 3 | 2" and no
    // more. The other indexed loops of this class rely on the same order.
    for (std::size_t i = 0; i < a.runs.size() && found_.empty(); ++i) {
      const std::string run = at + ".runs[" + std::to_string(i) + "]";
      same(run + ".text", a.runs[i].text, b.runs[i].text);
      same(run + ".bold", a.runs[i].bold, b.runs[i].bold);
      same(run + ".colour", a.runs[i].colour, b.runs[i].colour);
    }
    same(at + ".marks", a.marks.size(), b.marks.size());
    for (std::size_t i = 0; i < a.marks.size() && found_.empty(); ++i) {
      const std::string mark = at + ".marks[" + std::to_string(i) + "]";
      same(mark + ".from", a.marks[i].from, b.marks[i].from);
      same(mark + ".to", a.marks[i].to, b.marks[i].to);
      same(mark + ".colour", a.marks[i].colour, b.marks[i].colour);
      same(mark + ".radius", a.marks[i].radius, b.marks[i].radius);
      same(mark + ".pad", a.marks[i].pad, b.marks[i].pad);
    }
    same(at + ".fontSize", a.fontSize, b.fontSize);
    same(at + ".bold", a.bold, b.bold);
    same(at + ".align", int(a.align), int(b.align));
    same(at + ".state", int(a.state), int(b.state));
  }

  void placement(const std::string& at, const timeline::Placement& a,
                 const timeline::Placement& b) {
    same(at + ".name", a.name, b.name);
    // Only the placed clip's name is compared, without going into that clip; its own fields are
    // compared when the course's clips are gone through. A placement without a clip counts as
    // "(none)".
    same(at + ".clip", std::string(a.clip ? a.clip->name : "(none)"),
         std::string(b.clip ? b.clip->name : "(none)"));
    same(at + ".frames", a.frames, b.frames);
    same(at + ".visible", a.visible, b.visible);
    same(at + ".pointerEvents", a.pointerEvents, b.pointerEvents);
    same(at + ".keys", a.keys.size(), b.keys.size());
    for (std::size_t i = 0; i < a.keys.size() && found_.empty(); ++i) {
      const std::string key = at + ".keys[" + std::to_string(i) + "]";
      same(key + ".frame", a.keys[i].frame, b.keys[i].frame);
      same(key + ".x", a.keys[i].x, b.keys[i].x);
      same(key + ".y", a.keys[i].y, b.keys[i].y);
      same(key + ".scaleX", a.keys[i].scaleX, b.keys[i].scaleX);
      same(key + ".scaleY", a.keys[i].scaleY, b.keys[i].scaleY);
      same(key + ".alpha", a.keys[i].alpha, b.keys[i].alpha);
    }
  }

  void clip(const timeline::ClipDef& a, const timeline::ClipDef& b) {
    same("name", a.name, b.name);
    same("frameCount", a.frameCount, b.frameCount);
    same("labels", a.frameLabels.size(), b.frameLabels.size());
    // Looks up by frame and by label, not by index, so it needs no stop after a difference:
    // further calls simply change nothing.
    for (const auto& [frame, label] : a.frameLabels) {
      same("labels[" + std::to_string(frame) + "]", label, std::string(b.labelOfFrame(frame)));
      // A label the second clip lacks is reported as standing on frame 0.
      same("labelFrames[" + label + "]", frame, b.frameOfLabel(label).value_or(0));
    }
    same("labelFrames", a.labelFrames.size(), b.labelFrames.size());
    same("graphics", a.graphics.size(), b.graphics.size());
    for (std::size_t i = 0; i < a.graphics.size() && found_.empty(); ++i)
      graphic("graphics[" + std::to_string(i) + "]", a.graphics[i], b.graphics[i]);
    same("children", a.placements.size(), b.placements.size());
    for (std::size_t i = 0; i < a.placements.size() && found_.empty(); ++i)
      placement("children[" + std::to_string(i) + "]", a.placements[i], b.placements[i]);
    // Presence is compared before contents: a sound in the first clip alone gives "sound: 1 | 0",
    // and the fields are read only when both have one. The text field and the slider follow the
    // same pattern.
    same("sound", a.sound.has_value(), b.sound.has_value());
    if (a.sound && b.sound) {
      same("sound.file", a.sound->file, b.sound->file);
      same("sound.frameCount", a.sound->frameCount, b.sound->frameCount);
    }
    same("textField", a.textField.has_value(), b.textField.has_value());
    if (a.textField && b.textField) {
      const timeline::TextFieldDef &f = *a.textField, &g = *b.textField;
      same("textField.editable", f.editable, g.editable);
      same("textField.maxChars", f.maxChars, g.maxChars);
      same("textField.box", f.box, g.box);
      same("textField.fontSize", f.fontSize, g.fontSize);
      same("textField.bold", f.bold, g.bold);
      same("textField.colour", f.colour, g.colour);
      same("textField.background", f.background, g.background);
      same("textField.initialText", f.initialText, g.initialText);
    }
    same("slider", a.slider.has_value(), b.slider.has_value());
    if (a.slider && b.slider) {
      const timeline::SliderDef &s = *a.slider, &t = *b.slider;
      same("slider.track", s.track, t.track);
      same("slider.minimum", s.minimum, t.minimum);
      same("slider.maximum", s.maximum, t.maximum);
      same("slider.initial", s.initial, t.initial);
      same("slider.thumbSize", s.thumbSize, t.thumbSize);
      same("slider.trackColour", s.trackColour, t.trackColour);
      same("slider.thumbColour", s.thumbColour, t.thumbColour);
    }
    same("button", a.button, b.button);
    same("autoPlay", a.autoPlay, b.autoPlay);
    // Compared place by place, so order counts: frames 1, 5 against 5, 1 give "stopFrames[0]: 1 |
    // 5".
    same("stopFrames", a.stopFrames.size(), b.stopFrames.size());
    for (std::size_t i = 0; i < a.stopFrames.size() && found_.empty(); ++i)
      same("stopFrames[" + std::to_string(i) + "]", a.stopFrames[i], b.stopFrames[i]);
  }

  // The name that begins a message: the first definition's clip, or "course".
  std::string where_;
  // The first difference, and also the sign to stop: empty means that all compared so far is the
  // same.
  std::string found_;
};
