/*
 * Starts SDL, then TTF, then IMG; a failure shuts down the earlier ones first, since a throwing
 * constructor's destructor never runs.
 */
#include "platform/sdl/sdl_libraries.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

SdlLibraries::SdlLibraries(std::uint32_t sdlFlags) {
  if (SDL_Init(sdlFlags) != 0) throwSdlError("SDL_Init");
  if (TTF_Init() != 0) {
    SDL_Quit();
    throwSdlError("TTF_Init");
  }
  // The result is a mask of ready formats, not an error code.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    TTF_Quit();
    SDL_Quit();
    throwSdlError("IMG_Init");
  }
}

SdlLibraries::~SdlLibraries() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace platform::sdl
