#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/course_content.h"

namespace content {

// Where each word of a line is said in the line's model on its track, from the content's
// "wordTimes" table: milliseconds from the line's label, and whether the recogniser found the
// word clearly there.
struct WordTime {
  std::string word;
  int fromMilliseconds = 0;
  int toMilliseconds = 0;
  bool heard = false;
};

// By line number, each line's words in their order.
using WordTimesTable = std::map<int, std::vector<WordTime>>;

// Lines are numbered 1 to `lineCount`, each at most once; a word's times never fall before the
// previous word's end nor end before they start. Throws ContentError naming the table's file, the
// object path and the field.
WordTimesTable readWordTimesTable(const CourseContent& content, int lineCount);

}  // namespace content
