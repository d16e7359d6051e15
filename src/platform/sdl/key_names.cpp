/*
 * Turns an SDL key into the stage's name for it: fixed cases first, then ranges for letters and
 * digits.
 */
#include "platform/sdl/key_names.h"

namespace platform::sdl {

std::optional<std::string> stageKeyName(const SDL_Keysym& key) {
  // The hardware back key (phones, some mice and keyboards) comes by scancode.
  if (key.scancode == SDL_SCANCODE_AC_BACK || key.sym == SDLK_AC_BACK) return "back";
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_SPACE:
      return "space";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_F11:
      return "f11";
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) != 0 ? "shift-tab" : "tab";
    default:
      break;
  }
  // SDL's codes for letters and digits are their ASCII values, unshifted, so the cast gives the
  // lower-case name directly.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return std::string(1, static_cast<char>(key.sym));
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return std::string(1, static_cast<char>(key.sym));
  // Keypad 3 is 2 past `SDLK_KP_1`, giving '3'. SDL puts keypad 0 after 9, so it needs its own
  // test.
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
    return std::string(1, static_cast<char>('1' + (key.sym - SDLK_KP_1)));
  if (key.sym == SDLK_KP_0) return "0";
  return std::nullopt;
}

}  // namespace platform::sdl
