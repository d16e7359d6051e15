#include "speaking/spoken_words.h"

#include <cctype>

namespace speaking {

std::vector<SpokenWord> spokenWordsOf(const std::string& text) {
  std::vector<SpokenWord> words;
  SpokenWord word;
  auto finish = [&] {
    // An apostrophe at either end is a quotation mark, not part of the word.
    while (!word.spelled.empty() && word.spelled.back() == '\'') {
      word.spelled.pop_back();
      word.shown.pop_back();
    }
    size_t lead = word.spelled.find_first_not_of('\'');
    if (lead != std::string::npos) {
      words.push_back({word.shown.substr(lead), word.spelled.substr(lead)});
    }
    word = {};
  };
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '\'') {
      word.shown += c;
      word.spelled += char(std::tolower(u));
    } else {
      finish();
    }
  }
  finish();
  return words;
}

}  // namespace speaking
