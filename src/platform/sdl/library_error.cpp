/*
 * Joins a call's name with SDL's current error text and throws it.
 */
#include "platform/sdl/library_error.h"

#include <SDL2/SDL.h>

namespace platform::sdl {

void throwSdlError(const std::string& call) {
  throw LibraryError(call + " failed: " + SDL_GetError());
}

}  // namespace platform::sdl
