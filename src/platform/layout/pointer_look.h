#pragma once

#include "timeline/clip.h"

namespace platform::layout {

// What input state shows on screen beside the stage itself.
struct PointerLook {
  const timeline::Clip* pressed = nullptr;         // a button held down
  const timeline::Clip* focusedField = nullptr;    // the editable field that takes typing
  bool caretShown = false;                         // the blinking caret, in its on phase
  const timeline::Clip* focusedControl = nullptr;  // the keyboard's, ringed
};

}  // namespace platform::layout
