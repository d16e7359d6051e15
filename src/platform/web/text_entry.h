#pragma once

#include <string>

#include "platform/web/clip_on_page.h"

// The page's own text input element, standing unseen over the field that takes the typing, so
// that a tap on the field focuses a real input and a phone shows its keyboard. What the learner
// types there (composed characters too) is handed back whole after each change, and Enter on
// its own. While it has the focus, the page keeps the field in view above the keyboard
// (following window.visualViewport).
namespace platform::web {

// Over `where`, holding `text`, at most `mostChars` characters.
void placeTextEntry(const PageRect& where, int mostChars, const std::string& text);
// Gone, its focus and the keyboard with it.
void hideTextEntry();

using EntryTyped = void (*)(const std::string& holds);
using EntryEntered = void (*)();
void onTextEntry(EntryTyped typed, EntryEntered entered);

}  // namespace platform::web
