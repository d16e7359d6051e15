/*
 * Splits texts into words and checks both forms of each, the one shown and the one spelled in
 * lower case, joined again with spaces.
 */
#include "speaking/spoken_words.h"

#include <gtest/gtest.h>

namespace {

std::string joined(const std::vector<speaking::SpokenWord>& words, bool shown) {
  std::string out;
  for (const auto& w : words)
    out += (out.empty() ? "" : " ") + (shown ? w.shown : w.spelled);
  return out;
}

TEST(SpokenWords, TableOfCases) {
  struct Case {
    const char* text;
    const char* shown;
    const char* spelled;
  };
  // An apostrophe inside a word stays, quotes around a word go, and a hyphen parts two words. Text
  // without any letters or digits gives no words.
  const Case cases[] = {
      {"Hello! My name is Tom. What's your name?", "Hello My name is Tom What's your name",
       "hello my name is tom what's your name"},
      {"I'm twenty-four.", "I'm twenty four", "i'm twenty four"},
      {"He said 'yes', then left.", "He said yes then left", "he said yes then left"},
      {"  ...  ", "", ""},
      {"Flat 3B, please", "Flat 3B please", "flat 3b please"},
  };
  for (const Case& c : cases) {
    auto words = speaking::spokenWordsOf(c.text);
    EXPECT_EQ(joined(words, true), c.shown) << c.text;
    EXPECT_EQ(joined(words, false), c.spelled) << c.text;
  }
}

}  // namespace
