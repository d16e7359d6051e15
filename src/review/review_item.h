#pragma once

#include <string>

namespace review {

// What the learner reviews: a word of a lesson's vocabulary (heard, its meaning recalled, or
// its meaning read and the word typed) or a line of a lesson's conversation (heard, said or
// typed).
enum class ItemKind { Word, Line };

struct ReviewItem {
  ItemKind kind = ItemKind::Word;
  int lesson = 1;  // 1 to 10
  // A word's place in its lesson's sheet (1, 2, ...), or a line's number in the course.
  int number = 1;

  // The item's name in the kept schedule: "w3.12" is word 12 of lesson 3, "l81" line 81.
  std::string key() const {
    return kind == ItemKind::Word ? "w" + std::to_string(lesson) + "." + std::to_string(number)
                                  : "l" + std::to_string(number);
  }
  bool operator==(const ReviewItem&) const = default;
};

}  // namespace review
