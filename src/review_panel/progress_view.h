#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/lesson_texts.h"
#include "review/kept_review.h"
#include "review/review_item.h"

namespace review_panel {

// The progress view's rows: for each lesson its lines heard, its words reviewed and the items
// due now (once the lesson has entered the review); then the quiz's right answers of twenty.
std::string progressText(const std::vector<review::ReviewItem>& course,
                         const review::ReviewRecord& record, const course::LessonTexts& texts,
                         std::int64_t now);

}  // namespace review_panel
