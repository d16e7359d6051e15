#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <string>

namespace platform::sdl {

// The name the stage's key handlers know a key by ("back", "enter", "space", "left", "right",
// "escape", "f11", a lower-case letter, a digit); none for keys the course has no use for.
std::optional<std::string> stageKeyName(const SDL_Keysym& key);

}  // namespace platform::sdl
