#pragma once

#include <vector>

#include "content/review_words_table.h"
#include "review/review_item.h"

namespace review_panel {

// Every item the course offers to review, lesson by lesson: the lesson's words in the order its
// sheet shows them, then its conversation lines in the order they are spoken.
std::vector<review::ReviewItem> courseItems(const content::ReviewWordsTable& words);

}  // namespace review_panel
