// The builder's reading of a lesson's word list: each word found in the lesson's own lines.
#include <gtest/gtest.h>

#include "course_builder/build_error.h"
#include "course_builder/vocabulary_source.h"
#include "vocabulary_fixture.h"

namespace {

using builder::parseVocabulary;

TEST(VocabularySource, WordsComeInTheOrderTheLessonFirstUsesThem) {
  builder::VocabularySection s =
      parseVocabulary("vocabulary/lesson01.txt", kFixtureWords, fixtureLesson());
  std::vector<std::string> order;
  for (const auto& w : s.words)
    order.push_back(w.word);
  EXPECT_EQ(order, (std::vector<std::string>{"Hello", "name", "cats", "dog", "nice", "bus", "park",
                                             "every morning", "quiet", "cold"}));
  EXPECT_EQ(s.title, "At the Park");
}

TEST(VocabularySource, EachWordShowsTheSentenceOfItsFirstLineWithTheWordMarked) {
  builder::VocabularySection s =
      parseVocabulary("vocabulary/lesson01.txt", kFixtureWords, fixtureLesson());
  struct Case {
    std::string word;
    int line;
    std::string example;
    std::string marked;
  };
  const Case cases[] = {
      {"Hello", 1, "Hello!", "Hello"},  // the list's case need not be the line's
      {"cats", 2, "I have two cats, and Tom's dog likes them.", "cats"},
      {"nice", 3, "Cats are nice.", "nice"},
      {"park", 3, "I catch the bus to the park every morning.", "park"},
      {"every morning", 3, "I catch the bus to the park every morning.", "every morning"},
      {"quiet", 4, "The park is quiet, and the morning is cold.", "quiet"},
  };
  for (const Case& c : cases) {
    auto it = std::find_if(s.words.begin(), s.words.end(),
                           [&](const builder::VocabularyWord& w) { return w.word == c.word; });
    // Stops here if the word is missing, because the checks below dereference the iterator.
    ASSERT_NE(it, s.words.end()) << c.word;
    EXPECT_EQ(it->line, c.line) << c.word;
    EXPECT_EQ(it->example, c.example) << c.word;
    EXPECT_EQ(it->example.substr(it->markAt, it->markLength), c.marked) << c.word;
  }
}

TEST(VocabularySource, FaultsNameTheFileTheLineAndTheWord) {
  const std::string tenth = "cold | adjective | not warm\n";
  // Erasing from the tenth entry to the end of the text leaves nine words, which works because
  // that entry is the last.
  std::string nine = kFixtureWords;
  nine.erase(nine.find(tenth));
  struct Case {
    std::string source;
    std::string message;
  };
  // Apart from the last, these sources are also far too short, yet each expects the fault of its
  // own row. The rows must therefore be checked before the words are counted. "Park" after "park"
  // shows that duplicates are found whatever their case.
  const Case cases[] = {
      {"park | noun\n", "vocabulary/lesson01.txt:1: expected \"word | part of speech | meaning\""},
      {"park | | a place\n", "vocabulary/lesson01.txt:1: expected"},
      // Whole words only: the lesson has "cats" and "catch", never "cat".
      {"cat | noun | an animal\n",
       "vocabulary/lesson01.txt:1: lesson 1 never uses the word \"cat\""},
      {"park | noun | a place\nPark | noun | a place\n",
       "vocabulary/lesson01.txt:2: \"Park\" twice"},
      {nine, "vocabulary/lesson01.txt: 9 words; a lesson has 10 to 16"},
  };
  for (const Case& c : cases) {
    try {
      parseVocabulary("vocabulary/lesson01.txt", c.source, fixtureLesson());
      ADD_FAILURE() << "no fault for: " << c.source;
    } catch (const builder::BuildError& e) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      // It lets a case give just the first part of a message, as the second one does.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
