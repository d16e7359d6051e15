/*
 * Turns an edit of a text into the SDL events that typing it would give. The bytes both texts
 * share at the start are kept, the characters after them in the old text become backspaces, and
 * the rest of the new text follows as text events. The caller gets the events in order and nothing
 * is queued here.
 */
#include "platform/sdl/typed_text.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {

bool continues(char byte) {
  // In UTF-8 every byte of a character after its first has the form 10xxxxxx.
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void pressKey(std::vector<SDL_Event>& out, SDL_Keycode key, SDL_Scancode scancode) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    out.push_back(e);
  }
}

}  // namespace

std::vector<SDL_Event> typingEvents(std::string_view from, std::string_view to) {
  // From "é" (C3 A9) to "è" (C3 A8) one byte matches, but it is half a character, so this goes
  // back to 0: one backspace, then both bytes of "è".
  std::size_t shared = 0;
  while (shared < from.size() && shared < to.size() && from[shared] == to[shared])
    ++shared;
  // Whole characters only: back to the start of one both hold.
  while (shared > 0 && ((shared < from.size() && continues(from[shared])) ||
                        (shared < to.size() && continues(to[shared]))))
    --shared;

  std::vector<SDL_Event> out;
  const auto erased = std::count_if(from.begin() + static_cast<std::ptrdiff_t>(shared), from.end(),
                                    [](char b) { return !continues(b); });
  for (std::ptrdiff_t i = 0; i < erased; ++i)
    pressKey(out, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);

  // An event holds a few bytes of text: the rest is cut into pieces of whole characters.
  constexpr std::size_t kMostBytes = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  for (std::size_t at = shared; at < to.size();) {
    std::size_t end = std::min(to.size(), at + kMostBytes);
    // A piece that would end inside a character gives that character to the next piece.
    while (end < to.size() && end > at && continues(to[end]))
      --end;
    // Zeroed, so the text ends in a zero byte after the copy.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::memcpy(e.text.text, to.data() + at, end - at);
    out.push_back(e);
    at = end;
  }
  return out;
}

std::vector<SDL_Event> enterEvents() {
  std::vector<SDL_Event> out;
  pressKey(out, SDLK_RETURN, SDL_SCANCODE_RETURN);
  return out;
}

}  // namespace platform::sdl
