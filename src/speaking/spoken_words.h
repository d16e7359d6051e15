#pragma once

#include <string>
#include <vector>

namespace speaking {

// A word of a line as the learner reads it and as the recogniser's dictionary spells it.
struct SpokenWord {
  std::string shown;    // "What's", punctuation left off
  std::string spelled;  // "what's": lower case letters, digits and apostrophes
};

// The words of a line's text in their order. A hyphen joins words the dictionary keeps apart
// ("twenty-four" is two words there), so it splits them.
std::vector<SpokenWord> spokenWordsOf(const std::string& text);

}  // namespace speaking
