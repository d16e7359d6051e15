/*
 * Checks what a review card tells the learner and how it asks, together with the table of words
 * behind the cards. Typed answers go through typedVerdict and are compared with the exact text
 * shown, while cardWay is asked for the same item at successive counts. The word table makes a
 * round trip through JSON, and faulty tables go through the same reader, which has to throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/json_reader.h"
#include "content/review_words_table.h"
#include "review_panel/review_card.h"

namespace {

using review_panel::typedVerdict;

// An empty verdict means nothing is said, as for blank typing.
struct Typed {
  const char* typed;
  const char* expected;
  const char* verdict;
};

class TypedVerdict : public testing::TestWithParam<Typed> {};

// Capitals, blanks at the ends and a closing stop are forgiven; anything else is not.
TEST_P(TypedVerdict, SaysWhetherTheTypingGivesTheAnswer) {
  // A right answer is shown in the expected spelling, so "my name is tom" gives "Right: My name is
  // Tom.", while a wrong one repeats what was typed.
  EXPECT_EQ(typedVerdict(GetParam().typed, GetParam().expected), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedVerdict,
    testing::Values(Typed{"", "live", ""}, Typed{"   ", "live", ""},
                    Typed{"live", "live", "Right: live"}, Typed{" Live ", "live", "Right: live"},
                    Typed{"my name is tom", "My name is Tom.", "Right: My name is Tom."},
                    Typed{"lives", "live", "Not quite. You typed: lives"},
                    Typed{"liv", "live", "Not quite. You typed: liv"},
                    Typed{"My name is Tim.", "My name is Tom.",
                          "Not quite. You typed: My name is Tim."}));

TEST(CardWay, AWordIsHeardFirstThenTypedInTurnAndALineIsAlwaysHeard) {
  const review::ReviewItem word{review::ItemKind::Word, 1, 2};
  const review::ReviewItem line{review::ItemKind::Line, 1, 7};
  EXPECT_EQ(review_panel::cardWay(word, 0), review_panel::CardWay::HearTheWord);
  EXPECT_EQ(review_panel::cardWay(word, 1), review_panel::CardWay::TypeTheWord);
  EXPECT_EQ(review_panel::cardWay(word, 2), review_panel::CardWay::HearTheWord);
  // Asked at 1, the count at which a word would be typed.
  EXPECT_EQ(review_panel::cardWay(line, 1), review_panel::CardWay::HearTheLine);
}

// The parsed document is static so that it outlives the reader built on it; each call replaces the
// one before. The 10 is the number of lessons.
content::ReviewWordsTable readTable(const std::string& text) {
  static nlohmann::json held;
  held = nlohmann::json::parse(text);
  return content::readReviewWordsTable(content::JsonReader("review-words.json", held, ""), 10);
}

TEST(ReviewWordsTable, ReadsBackWhatIsWritten) {
  content::ReviewWordsTable table;
  // Numbers start again at 1 in each lesson and run without a gap.
  table.words = {{1, 1, "name", "what people call you", "My name is Tom."},
                 {1, 2, "live", "have your home in a place", "I live here."},
                 {2, 1, "cup", "a small bowl", "A cup of tea."}};
  content::ReviewWordsTable back = readTable(content::reviewWordsJson(table).dump());
  ASSERT_EQ(back.words.size(), 3u);
  EXPECT_EQ(back.words[1].meaning, "have your home in a place");
  EXPECT_EQ(back.words[2].lesson, 2);
}

TEST(ReviewWordsTable, RefusesAGapAnEmptyTextOrAMissingLesson) {
  // Each text is valid JSON, so the throw comes from the table's own checks: numbering that starts
  // at 2, an empty word, lesson 11 of 10, and no example.
  for (const char* bad : {
           R"({"words":[{"lesson":1,"number":2,"word":"a","meaning":"b","example":"c"}]})",
           R"({"words":[{"lesson":1,"number":1,"word":"","meaning":"b","example":"c"}]})",
           R"({"words":[{"lesson":11,"number":1,"word":"a","meaning":"b","example":"c"}]})",
           R"({"words":[{"lesson":1,"number":1,"word":"a","meaning":"b"}]})",
       }) {
    EXPECT_ANY_THROW(readTable(bad)) << bad;
  }
}

}  // namespace
