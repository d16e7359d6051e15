#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/stage_renderer.h"
#include "timeline/stage.h"

namespace platform::sdl {

// Mouse, touch and typing, in design coordinates, into the clip runtime: hover, a click when
// press and release land on the same clip, slider drags, and typing into the stage's focused
// field. A press on an editable field gives it focus; a press on a control keeps the focus where
// it is (so that the typist checking an answer types on), and a press on anything else lets it
// go. Clips are remembered by path, since a cue may discard one between two events.
class PointerInput {
 public:
  explicit PointerInput(timeline::Stage& stage) : stage_(stage) {}

  void moveTo(timeline::Point p);
  void press(timeline::Point p);
  void release(timeline::Point p);
  // The pointer left (a touch lifted, the mouse left the window): over nothing.
  void leave();

  // Text typed (UTF-8) into the focused field; false when no field has focus.
  bool type(const std::string& utf8);
  // Keys that edit the focused field or belong to it (backspace, letters, digits, space, the
  // arrows): true when the field took the key, so that it reaches no shortcut.
  bool fieldTakesKey(SDL_Keycode key);

  timeline::Clip* focusedField() const { return stage_.focusedField(); }
  // SDL's text input follows the stage's focus, which the logic may move too (a question that
  // shows focuses its field): on while a field has focus, off otherwise. Call it after anything
  // that may have moved the focus, before the next keys are read.
  void followFocus();
  // The look for the renderer at time `nowMs` (the caret blinks).
  PointerLook look(std::uint64_t nowMs) const;
  // The pointer rests over a clip that asks for the hand, or inside one that does.
  bool wantsHandCursor() const;

 private:
  timeline::Stage& stage_;
  std::string pressedPath_;
  bool pressing_ = false;
  std::string draggedSliderPath_;
  std::string focusedPath_;  // as followFocus last saw it
  std::uint64_t caretSince_ = 0;
};

}  // namespace platform::sdl
