/*
 * Turns pointer positions and typed text into hover, focus, clicks, slider values and field edits
 * on the stage. A press stores the path of the clip it hit, and the release compares paths to
 * decide on a click; a slider's path stays stored while it is dragged, so that moves keep setting
 * its value. Focus changes made here end in followFocus, which switches SDL's text input and
 * restarts the caret's blink.
 */
#include "platform/sdl/pointer_input.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/layout/slider_geometry.h"

namespace platform::sdl {

using timeline::Clip;

namespace {
constexpr std::uint64_t kCaretBlinkMs = 530;

bool editable(const Clip& c) {
  return c.isTextField() && c.def().textField->editable;
}

// A press here reaches a click handler: the target or a clip that holds it has one.
bool takesClicks(const Clip* c) {
  for (; c; c = c->parent()) {
    if (!c->handlers(timeline::PointerEventType::Click).empty()) return true;
  }
  return false;
}
}  // namespace

void PointerInput::moveTo(timeline::Point p) {
  if (!draggedSliderPath_.empty()) {
    // Looked up afresh on each move: a slider that is gone or no longer shown ends the drag, while
    // hover goes on below.
    if (Clip* slider = stage_.find(draggedSliderPath_); slider && stage_.shownOnScreen(*slider)) {
      timeline::Point local = stage_.globalTransform(*slider).invert(p);
      slider->dragThumb(layout::valueAt(*slider->def().slider, local));
    } else {
      draggedSliderPath_.clear();
    }
  }
  stage_.pointerOver(stage_.hitTest(p));
}

void PointerInput::press(timeline::Point p) {
  Clip* hit = stage_.hitTest(p);
  stage_.pointerOver(hit);
  stage_.clearControlFocus();  // the pointer's press hides the keyboard's focus ring
  pressing_ = hit != nullptr;
  pressedPath_ = hit ? hit->path() : std::string();
  if (hit && editable(*hit)) {
    stage_.focus(*hit);
  } else if (!takesClicks(hit)) {
    // A null hit takes no clicks either, so a press on empty stage drops the focus too.
    stage_.clearFocus();
  }
  followFocus();
  if (hit && hit->isSlider()) {
    draggedSliderPath_ = hit->path();
    hit->dragThumb(layout::valueAt(*hit->def().slider, stage_.globalTransform(*hit).invert(p)));
  }
}

void PointerInput::release(timeline::Point p) {
  draggedSliderPath_.clear();
  if (!pressing_) return;
  pressing_ = false;
  Clip* hit = stage_.hitTest(p);
  stage_.pointerOver(hit);
  // Equal paths are enough, so a clip rebuilt at the same path between press and release still
  // gets its click.
  if (hit && hit->path() == pressedPath_) stage_.click(*hit);
  pressedPath_.clear();
  followFocus();  // the click's handlers may have moved it
}

// The press itself is kept: a release back over the pressed clip still clicks it.
void PointerInput::leave() {
  draggedSliderPath_.clear();
  stage_.pointerOver(nullptr);
}

void PointerInput::followFocus() {
  Clip* field = focusedField();
  if (field && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!field && SDL_IsTextInputActive()) SDL_StopTextInput();
  std::string path = field ? field->path() : std::string();
  // Runs often with the focus unmoved; returning here keeps the blink from restarting each time.
  if (path == focusedPath_) return;
  focusedPath_ = std::move(path);
  caretSince_ = SDL_GetTicks64();  // a field that takes focus shows its caret at once
}

bool PointerInput::type(const std::string& utf8) {
  Clip* field = focusedField();
  if (!field) return false;
  field->setText(field->text() + utf8);  // setText holds it to the field's limit
  caretSince_ = SDL_GetTicks64();
  return true;
}

bool PointerInput::fieldTakesKey(SDL_Keycode key) {
  Clip* field = focusedField();
  if (!field) return false;
  if (key == SDLK_BACKSPACE) {
    // In UTF-8 "é" is C3 A9: the loop drops A9, a continuation byte, and the pop after it drops
    // C3. An empty text stays empty.
    std::string text = field->text();
    // One character: the continuation bytes, then the byte that starts it.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();
    if (!text.empty()) text.pop_back();
    field->setText(std::move(text));
    caretSince_ = SDL_GetTicks64();
    return true;
  }
  // These keys are claimed without an edit, since their characters arrive through type(). SDL
  // numbers the keypad 1 to 9 and then 0, so the range ends at SDLK_KP_0.
  bool typing = (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) ||
                key == SDLK_SPACE || key == SDLK_LEFT || key == SDLK_RIGHT ||
                (key >= SDLK_KP_1 && key <= SDLK_KP_0);
  return typing;
}

PointerLook PointerInput::look(std::uint64_t nowMs) const {
  PointerLook look;
  look.pressed = pressing_ ? stage_.find(pressedPath_) : nullptr;
  look.focusedField = focusedField();
  look.focusedControl = stage_.focusedControl();
  // Shown for 0 to 529 ms after caretSince_, hidden for 530 to 1059, and so on; nowMs must come
  // from the SDL_GetTicks64 clock.
  look.caretShown = look.focusedField && ((nowMs - caretSince_) / kCaretBlinkMs) % 2 == 0;
  return look;
}

bool PointerInput::wantsHandCursor() const {
  for (const Clip* c = stage_.hovered(); c; c = c->parent()) {
    if (c->handCursor()) return true;
  }
  return false;
}

}  // namespace platform::sdl
