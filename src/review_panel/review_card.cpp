/*
 * Works out what a review card says: how it asks, its texts before and after the answer, the
 * verdict on the typing and the wait each grade would bring. The panel picks the way first, builds
 * the texts from it, then hands their expected answer to the verdict with what was typed. No state
 * is kept between calls.
 */
#include "review_panel/review_card.h"

#include <algorithm>
#include <cctype>

namespace review_panel {

namespace {

// The pointer leads into the caller's table and lasts only as long as that does; null when no word
// has both numbers.
const content::ReviewWordsTable::Word* wordOf(const review::ReviewItem& item,
                                              const content::ReviewWordsTable& words) {
  for (const content::ReviewWordsTable::Word& w : words.words) {
    if (w.lesson == item.lesson && w.number == item.number) return &w;
  }
  return nullptr;
}

// Lower case, without blanks at either end or the stops and marks that end a sentence.
std::string plain(const std::string& text) {
  std::string s = text;
  auto blankOrStop = [](unsigned char c) {
    return std::isspace(c) || c == '.' || c == '!' || c == '?';
  };
  // Blanks and stops go in any mix, so "Hello ! " becomes "hello"; at the front only blanks go.
  while (!s.empty() && blankOrStop(static_cast<unsigned char>(s.back())))
    s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start])))
    ++start;
  s.erase(0, start);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

CardWay cardWay(const review::ReviewItem& item, int reviewsSoFar) {
  if (item.kind == review::ItemKind::Line) return CardWay::HearTheLine;
  // No reviews yet gives the sound, one gives the typing, two the sound again.
  return reviewsSoFar % 2 == 0 ? CardWay::HearTheWord : CardWay::TypeTheWord;
}

CardWords cardWords(const review::ReviewItem& item, CardWay way,
                    const content::ReviewWordsTable& words, const course::LessonTexts& texts) {
  if (item.kind == review::ItemKind::Line) {
    return {"Listen. Say the line, or type it.",
            "",
            texts.speaker(item.number) + ": " + texts.words(item.number),
            "",
            "",
            texts.words(item.number)};
  }
  const content::ReviewWordsTable::Word* word = wordOf(item, words);
  if (!word) return {"This word is missing from the course.", "", "", "", "", ""};
  CardWords card{
      "Listen. What does the word mean?",       "",        word->word, word->meaning + ".",
      "For example: \"" + word->example + "\"", word->word};
  if (way == CardWay::TypeTheWord) {
    card.prompt = "Type the word that means:";
    card.before = word->meaning + ".";
  }
  return card;
}

std::string typedVerdict(const std::string& typed, const std::string& expected) {
  // Typing of only blanks or stops, such as " ?", also counts as nothing typed.
  if (plain(typed).empty()) return "";
  if (plain(typed) == plain(expected)) return "Right: " + expected;
  return "Not quite. You typed: " + typed;
}

}  // namespace review_panel

namespace review_panel {

std::string comesAgainIn(const review::Memory& memory, review::Grade grade, std::int64_t now,
                         const review::Scheduler& scheduler) {
  const review::Memory next = scheduler.review(memory, grade, now);
  // Part days are dropped, and a wait under a day still reads "1 day".
  const std::int64_t days =
      std::max<std::int64_t>(1, (next.due - now) / review::Scheduler::kSecondsPerDay);
  auto count = [](std::int64_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
  };
  // Days while they are few, then the unit a learner would plan by.
  if (days < 14) return count(days, "day");
  // Adding about half a unit before dividing rounds to the nearest: 17 days give 20 / 7 = 2 weeks,
  // 18 give 21 / 7 = 3.
  if (days < 60) return count((days + 3) / 7, "week");
  if (days < 730) return count((days + 15) / 30, "month");
  return count((days + 182) / 365, "year");
}

}  // namespace review_panel
