#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/course_content.h"

namespace content {

// The content's "reviewWords" table: {"words": [{"lesson": K, "number": I, "word": TEXT,
// "meaning": TEXT, "example": TEXT}, ...]}, every word of the vocabulary with what a review card
// shows of it. Word I of lesson K is spoken by that lesson's word voice from its label "w<I>".
// The builder writes it from the same type.
struct ReviewWordsTable {
  struct Word {
    int lesson = 0;
    int number = 0;
    std::string word;
    std::string meaning;
    std::string example;
  };
  std::vector<Word> words;
};

// Lessons 1 to `lessons`, each word numbered 1, 2, ... in its lesson without a gap, no text
// empty. Throws ContentError naming the table's file, the object path and the field.
ReviewWordsTable readReviewWordsTable(const JsonReader& table, int lessons);
inline ReviewWordsTable readReviewWordsTable(const CourseContent& content, int lessons) {
  return readReviewWordsTable(content.table("reviewWords").reader(), lessons);
}

nlohmann::json reviewWordsJson(const ReviewWordsTable& table);

}  // namespace content
