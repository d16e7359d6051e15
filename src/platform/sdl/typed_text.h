#pragma once

#include <SDL2/SDL.h>

#include <string_view>
#include <vector>

namespace platform::sdl {

// The keys and text a keyboard would send to turn a field's text `from` into `to`: a
// backspace for each character after what the two share at the start, then the rest of `to`
// as text. A phone's keyboard edits the page's own input element (composing accents, fixing a
// word); what it did reaches the course as typing does on a desktop.
std::vector<SDL_Event> typingEvents(std::string_view from, std::string_view to);

// Enter pressed and let go.
std::vector<SDL_Event> enterEvents();

}  // namespace platform::sdl
