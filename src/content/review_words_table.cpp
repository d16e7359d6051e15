/*
 * Converts the review words between JSON and their struct, keeping the row order both ways. Only
 * reading checks the rows; the writer puts out what it is given. The numbering rule needs just the
 * last number accepted in each lesson.
 */
#include "content/review_words_table.h"

#include <map>

namespace content {

ReviewWordsTable readReviewWordsTable(const JsonReader& reader, int lessons) {
  ReviewWordsTable table;
  std::map<int, int> lastNumber;  // by lesson
  for (const JsonReader& row : reader.objects("words")) {
    ReviewWordsTable::Word word;
    word.lesson = row.integer("lesson");
    if (word.lesson < 1 || word.lesson > lessons)
      row.fail("lesson", "no lesson " + std::to_string(word.lesson));
    word.number = row.integer("number");
    // A lesson not met yet starts from 0, so its first word must be 1. After words 1 and 2, both a
    // second 2 and a 4 fail. Rows of different lessons may alternate.
    if (word.number != lastNumber[word.lesson] + 1)
      row.fail("number", "word " + std::to_string(lastNumber[word.lesson] + 1) + " of lesson " +
                             std::to_string(word.lesson) + " comes first");
    lastNumber[word.lesson] = word.number;
    // The pointers lead into `word`, so the loop fills it before it is moved into the table.
    for (auto [field, text] : {std::pair{"word", &word.word}, std::pair{"meaning", &word.meaning},
                               std::pair{"example", &word.example}}) {
      *text = row.string(field);
      if (text->empty()) row.fail(field, "is empty");
    }
    table.words.push_back(std::move(word));
  }
  return table;
}

nlohmann::json reviewWordsJson(const ReviewWordsTable& table) {
  nlohmann::json words = nlohmann::json::array();
  for (const ReviewWordsTable::Word& w : table.words) {
    words.push_back({{"lesson", w.lesson},
                     {"number", w.number},
                     {"word", w.word},
                     {"meaning", w.meaning},
                     {"example", w.example}});
  }
  return {{"words", words}};
}

}  // namespace content
