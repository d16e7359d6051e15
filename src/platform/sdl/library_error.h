#pragma once

#include <stdexcept>
#include <string>

namespace platform::sdl {

// A library call that failed (SDL, opusfile, soxr); the message names the call and carries the
// library's own words.
class LibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws LibraryError for the SDL call `call`, with SDL_GetError() (which SDL_ttf and SDL_image
// share).
[[noreturn]] void throwSdlError(const std::string& call);

}  // namespace platform::sdl
