/*
 * Sorts each SDL event in one switch and passes it to the stage, the pointer input or the window's
 * actions. Mouse positions go through `toDesign` and finger positions through the design size, so
 * the pointer input gets design coordinates from both. Quit and redraw are only noted in flags,
 * which the owner reads afterwards.
 */
#include "platform/sdl/event_router.h"

#include "platform/sdl/key_names.h"

namespace platform::sdl {

EventRouter::EventRouter(timeline::Stage& stage, PointerInput& input, WindowActions actions,
                         int designWidth, int designHeight)
    : stage_(stage),
      input_(input),
      actions_(std::move(actions)),
      designWidth_(designWidth),
      designHeight_(designHeight) {}

// With a design 800 wide, a finger at x 0.25 lands at 200, so the design size must be that of the
// content now on the stage.
timeline::Point EventRouter::fingerPoint(const SDL_TouchFingerEvent& f) const {
  // Touches come normalised to the window.
  return {f.x * designWidth_, f.y * designHeight_};
}

// Focus and background events both arrive on some systems; the stage hears each change once.
void EventRouter::setActive(bool active) {
  // `active_` starts true, so a focus gain before any loss is dropped here too.
  if (active == active_) return;
  active_ = active;
  if (active) {
    stage_.activate();
  } else {
    stage_.deactivate();
  }
}

void EventRouter::key(const SDL_KeyboardEvent& key) {
  // Comes before the naming, so a key the field takes causes neither full screen nor the back
  // action.
  if (input_.fieldTakesKey(key.keysym.sym)) return;
  std::optional<std::string> name = stageKeyName(key.keysym);
  if (!name) return;
  // A held key repeats: only its first press toggles, though the stage hears the repeats as well.
  if (*name == "f11" && !key.repeat) actions_.toggleFullScreen();
  timeline::KeyEvent event{*name};
  stage_.keyDown(event);
  // `takeBackCancelled` stands left of the `||` so that it runs for every named key. On the right
  // it could be skipped, and a cancellation left over would then swallow a later back key.
  bool cancelled = actions_.takeBackCancelled() || event.defaultCancelled;
  if (*name == "back" && !cancelled) actions_.leaveForeground();
}

void EventRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setActive(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setActive(true);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input_.leave();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    // Touches arrive as fingers; the mouse events SDL makes of them are left out.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input_.moveTo(actions_.toDesign(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input_.press(actions_.toDesign(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input_.release(actions_.toDesign(e.button.x, e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      // Further fingers are ignored until the first one lifts.
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
        input_.press(fingerPoint(e.tfinger));
      }
      break;
    case SDL_FINGERMOTION:
      // An empty `finger_` equals no id, so fingers that never took the pointer are dropped.
      if (finger_ == e.tfinger.fingerId) input_.moveTo(fingerPoint(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        finger_.reset();
        input_.release(fingerPoint(e.tfinger));
        input_.leave();  // a touch ends with the pointer moving away
      }
      break;
    case SDL_KEYDOWN:
      key(e.key);
      break;
    case SDL_TEXTINPUT:
      input_.type(e.text.text);
      break;
    default:
      break;
  }
  // Whatever the event did may have moved the focus: typing that follows goes to the right field.
  input_.followFocus();
}

}  // namespace platform::sdl
