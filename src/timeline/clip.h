#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timeline/clip_def.h"
#include "timeline/events.h"
#include "timeline/tint.h"

namespace timeline {

class Stage;
struct CueTable;

// A live instance of a clip definition: playhead, playing flag, display state, handlers and the
// children that its current frame places.
class Clip {
 public:
  Clip(Stage& stage, const ClipDef& def, Clip* parent, const Placement* placement,
       int placementIndex);
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  const ClipDef& def() const { return *def_; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  Clip* parent() const { return parent_; }
  const Placement* placement() const { return placement_; }
  const std::vector<std::unique_ptr<Clip>>& children() const { return children_; }
  Clip* child(std::string_view name) const;
  Stage& stage() const { return *stage_; }
  bool discarded() const { return discarded_; }

  // Playhead.
  int currentFrame() const { return frame_; }
  std::string_view currentLabel() const { return def_->labelOfFrame(frame_); }
  bool playing() const { return playing_; }
  void play();
  void stop();
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(std::string_view label);
  void nextFrame();
  void prevFrame();
  // The first frame after the current one that stops the clip as it is entered (a stop frame
  // of its definition or a stopping cue), or 0 when none follows up to its last frame: played
  // on, the clip falls silent with that frame unless a cue there plays it on again.
  int nextStopFrame() const;

  // Display state.
  bool visible() const { return visible_; }
  void setVisible(bool v);
  const std::optional<Tint>& tint() const { return tint_; }
  void setTint(const Tint& t);
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool on) { handCursor_ = on; }
  bool pointerEvents() const { return pointerEvents_; }
  void setPointerEvents(bool on) { pointerEvents_ = on; }
  // Position, scale and alpha from the placement's keyframes at the parent's current frame, the
  // alpha multiplied by the logic's own.
  KeyFrame displayProperties() const;
  // The logic's alpha over the placement's (1 unless set): at 0 nothing of the clip is drawn or
  // reached by the keyboard and the reader, while it stays where it is and visible to the logic.
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);

  // Pointer handlers. Registering a handler whose key is already there adds nothing.
  void on(PointerEventType type, PointerHandler handler);
  void off(PointerEventType type, const PointerHandler& handler);
  const std::vector<PointerHandler>& handlers(PointerEventType type) const {
    return handlers_[static_cast<int>(type)];
  }

  // Text fields (clips whose definition has one).
  bool isTextField() const { return def_->textField.has_value(); }
  const std::string& text() const { return text_; }
  void setText(std::string text);

  // Plots: the logic's values, kept as given so that they can be read back as drawn.
  bool isPlot() const { return def_->plot.has_value(); }
  const std::vector<float>& plotValues() const { return plotValues_; }
  void setPlotValues(std::vector<float> values);

  // Slider controls.
  bool isSlider() const { return def_->slider.has_value(); }
  double sliderValue() const { return sliderValue_; }
  // The thumb was dragged to `value` (held to the slider's range): the value changes and the
  // thumb-drag handlers run.
  void dragThumb(double value);

  // Bumped on every entry that is not a plain advance by playing, so that a sound back end can
  // tell a jump of the playhead from the playhead moving on.
  unsigned jumpCount() const { return jumpCount_; }

  // Its stream sound goes on in silence: the playhead, the cues and the stops are as ever, only
  // the sound back end gives out nothing of it. Nothing drawn changes.
  void setSoundMuted(bool muted) { soundMuted_ = muted; }
  bool soundMuted() const { return soundMuted_; }

 private:
  friend class Stage;

  void enterFrame(int frame, bool jump);
  void advance();
  void updateChildren();
  void runCue();
  void markMoved();
  void changed();
  void discard();
  int frameOfLabelOrFail(std::string_view label) const;
  void checkFrame(int frame) const;

  Stage* stage_;
  const ClipDef* def_;
  Clip* parent_;
  const Placement* placement_;
  int placementIndex_;
  std::string name_;
  std::string path_;
  const CueTable* cues_ = nullptr;
  bool looksAlike_;  // the definition's looksAlikeOnEveryFrame, asked once

  int frame_ = 0;  // 0 until the first frame is entered
  bool playing_ = true;
  bool discarded_ = false;
  unsigned long long movedTick_ = 0;  // tick in which it was sent elsewhere or set playing
  unsigned jumpCount_ = 0;
  bool soundMuted_ = false;
  bool waitedForSound_ = false;  // held last tick while its stream sound was arriving

  bool visible_ = true;
  double alpha_ = 1;
  bool handCursor_ = false;
  bool pointerEvents_ = true;
  std::optional<Tint> tint_;
  std::string text_;
  double sliderValue_ = 0;
  std::vector<float> plotValues_;

  std::vector<std::unique_ptr<Clip>> children_;
  std::array<std::vector<PointerHandler>, kPointerEventTypes> handlers_;
};

}  // namespace timeline
