#pragma once

#include <cstdint>

namespace platform::sdl {

// SDL, SDL_ttf and SDL_image, initialised for as long as this lives. Audio is brought up
// separately (AudioOutput), so that a machine with no sound card still gets a window.
class SdlLibraries {
 public:
  explicit SdlLibraries(std::uint32_t sdlFlags);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace platform::sdl
