#pragma once

#include <string>

#include "content/review_words_table.h"
#include "course/lesson_texts.h"
#include "review/fsrs.h"
#include "review/review_item.h"

namespace review_panel {

// How a card asks for its item. A word is heard and its meaning recalled, or its meaning read
// and the word typed; a line is heard and said or typed.
enum class CardWay { HearTheWord, TypeTheWord, HearTheLine };

// A word alternates between the two ways from one review to the next, starting with its sound.
CardWay cardWay(const review::ReviewItem& item, int reviewsSoFar);

// What the card says before the learner asks to see the answer, and after.
struct CardWords {
  std::string prompt;
  std::string before;   // shown under the prompt until the answer shows
  std::string answer;   // the word, or the line with its speaker, shown large
  std::string meaning;  // a word's meaning and example, each on its own line under it
  std::string example;
  std::string expected;  // what typing it right gives
};

CardWords cardWords(const review::ReviewItem& item, CardWay way,
                    const content::ReviewWordsTable& words, const course::LessonTexts& texts);

// What the card says of what the learner typed, once the answer shows: nothing for nothing
// typed; the typing is taken as right when it differs from the answer only in capitals, blanks
// at either end or the stop at its end.
std::string typedVerdict(const std::string& typed, const std::string& expected);

// When an item would come again after `grade` at `now` ("1 day", "3 weeks", "4 months"), from
// its memory so far (a new one has none).
std::string comesAgainIn(const review::Memory& memory, review::Grade grade, std::int64_t now,
                         const review::Scheduler& scheduler = review::Scheduler());

}  // namespace review_panel
