#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "timeline/geometry.h"

namespace timeline {

struct ClipDef;

// Frames [first, last] of a clip, numbered from 1, both ends included.
struct FrameSpan {
  int first = 1;
  int last = 1;
  bool contains(int frame) const { return frame >= first && frame <= last; }
};

struct Colour {
  unsigned char r = 0, g = 0, b = 0, a = 255;
};

// A piece of a text graphic in a style of its own; the pieces of a text stand side by side on
// one line, each where the one before ends in the size it is drawn at.
struct TextRun {
  std::string text;
  bool bold = false;
  Colour colour;
};

// A box drawn behind the glyphs of bytes [from, to) of a text, on every line they reach,
// widened by `pad` on either side.
struct TextMark {
  std::size_t from = 0;
  std::size_t to = 0;
  Colour colour;
  double radius = 0;  // design pixels
  double pad = 0;     // design pixels
};

// What a clip draws on some of its own frames. Every kind has a box in the clip's space; the
// box is also what pointer hit-testing uses.
struct Graphic {
  enum class Kind { Rect, Image, Text };
  enum class ButtonState { Any, Up, Over, Down };
  enum class Align { Left, Centre, Right };

  Kind kind = Kind::Rect;
  FrameSpan frames;
  Rect box;
  Colour colour;              // fill of a rect, colour of text
  double cornerRadius = 0;    // rect
  std::string file;           // image, relative to the content folder
  std::string text;           // text: all of it, its runs' texts one after another
  std::vector<TextRun> runs;  // text in runs on one line; none: `text` wrapped to the box
  std::vector<TextMark> marks;
  double fontSize = 24;  // text, in design pixels
  bool bold = false;     // text
  Align align = Align::Left;
  ButtonState state = ButtonState::Any;  // a button draws Up/Over/Down looks by pointer state
};

// The name a button state goes by in the content files: "any", "up", "over" or "down".
inline const char* buttonStateName(Graphic::ButtonState state) {
  switch (state) {
    case Graphic::ButtonState::Up:
      return "up";
    case Graphic::ButtonState::Over:
      return "over";
    case Graphic::ButtonState::Down:
      return "down";
    case Graphic::ButtonState::Any:
      break;
  }
  return "any";
}

// One keyframe of a placement's display properties; between keyframes they move linearly.
struct KeyFrame {
  int frame = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

// A child placed on a span of its parent's frames. It is made anew when the parent enters the
// span and discarded when the parent leaves it.
struct Placement {
  std::string name;  // instance name, unique within the parent at any one frame
  const ClipDef* clip = nullptr;
  FrameSpan frames;
  std::vector<KeyFrame> keys;  // at least one
  bool visible = true;
  bool pointerEvents = true;

  // Display properties when the parent shows `parentFrame`.
  KeyFrame propertiesAt(int parentFrame) const;
};

struct StreamSoundDef {
  std::string file;    // Ogg Opus, relative to the content folder
  int frameCount = 0;  // frames of the clip that the recording covers
};

struct TextFieldDef {
  // What any field holds at most, in characters: an editable one shows only its end, and a
  // display field's text is wrapped, which costs the square of a word's length.
  static constexpr int kMostChars = 10'000;

  bool editable = false;
  int maxChars = 0;  // 0: kMostChars
  Rect box;
  double fontSize = 24;
  bool bold = false;
  Colour colour;
  Colour background{255, 255, 255, 0};
  std::string initialText;
};

struct SliderDef {
  Rect track;  // the thumb slides along the track's long side
  double minimum = 0;
  double maximum = 1;
  double initial = 1;
  double thumbSize = 24;
  Colour trackColour{200, 200, 200, 255};
  Colour thumbColour{255, 255, 255, 255};
};

// A clip that draws values the logic gives it (a recording's loudness, a voice's pitch), one
// column each, left to right across its box; a value of `top` reaches the box's full height.
struct PlotDef {
  // Bars stand centred on the box's middle line, as a waveform does; dots sit at their height
  // over the box's bottom, as a contour does, and a value of 0 draws nothing there.
  enum class Style { Bars, Dots };
  Style style = Style::Bars;
  Rect box;
  Colour colour;
  double top = 1;
  double dotSize = 3;  // design pixels
};

// An immutable clip definition, loaded once and shared by all its instances.
struct ClipDef {
  std::string name;
  int frameCount = 1;
  // Only the frames that carry a label: a clip costs the same whatever its frame count.
  std::map<int, std::string> frameLabels;
  std::unordered_map<std::string, int> labelFrames;
  std::vector<Placement> placements;  // in depth order, bottom first
  std::vector<Graphic> graphics;      // in depth order, drawn below the children
  std::optional<StreamSoundDef> sound;
  std::optional<TextFieldDef> textField;
  std::optional<SliderDef> slider;
  std::optional<PlotDef> plot;
  bool button = false;  // up/over/down looks, hand cursor by default
  // False for clips that only ever move when logic moves them (a selector, a scene): they come
  // into being standing on frame 1 instead of playing through their frames.
  bool autoPlay = true;
  // Frames on which the clip stops by itself as it enters them, before any cue of the logic:
  // a hover animation plays into its highlighted look and rests there. Rising, each frame once.
  std::vector<int> stopFrames;

  // No graphic, child or child's keyframe differs from one frame to another (sound tracks,
  // counters, one-frame clips): moving its playhead alone changes nothing on screen.
  bool looksAlikeOnEveryFrame() const;

  bool stopsOn(int frame) const {
    return std::binary_search(stopFrames.begin(), stopFrames.end(), frame);
  }
  std::optional<int> frameOfLabel(std::string_view label) const;
  std::string_view labelOfFrame(int frame) const;
  // The latest label on `frame` or before it; empty before the first.
  std::string_view labelAtOrBefore(int frame) const;
};

}  // namespace timeline
