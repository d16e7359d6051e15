#pragma once

#include <string>

#include "timeline/keyed_callback.h"

namespace timeline {

class Clip;

enum class PointerEventType { Click, RollOver, RollOut, MouseOver, MouseOut, ThumbDrag };
constexpr int kPointerEventTypes = 6;

struct PointerEvent {
  PointerEventType type;
  Clip* target = nullptr;         // the innermost clip the event happened on
  Clip* currentTarget = nullptr;  // the clip whose handler runs
};

using PointerHandler = KeyedCallback<const PointerEvent&>;

// A key-down on the stage. A handler may cancel the key's default action; only the hardware
// back key has one that the course cares about (leaving the app).
struct KeyEvent {
  // "back", "enter", "space", "left", "right", "up", "down", "escape", "f11", "tab",
  // "shift-tab", a letter, a digit
  std::string key;
  bool defaultCancelled = false;
  void cancelDefault() { defaultCancelled = true; }
};

using KeyHandler = KeyedCallback<KeyEvent&>;
using LifecycleHandler = KeyedCallback<>;

}  // namespace timeline
