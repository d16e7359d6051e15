#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/lesson_texts.h"
#include "review/kept_review.h"
#include "review/review_item.h"

namespace review_panel {

// A lesson's row of the progress table, each column as the table shows it.
struct ProgressRow {
  std::string title;  // "1  Meeting in the Park"
  std::string lines;  // lines heard of the lesson's lines: "20 / 20"
  std::string words;  // words reviewed at least once of the lesson's words: "3 / 14"
  std::string due;    // items due now, or "not yet" before the lesson has entered the review
};

struct ProgressTable {
  std::vector<ProgressRow> lessons;  // lesson 1 first
  std::string quiz;                  // "Quiz: 12 of 20 right"
};

// The progress view of `record` at `now`, over the course's items.
ProgressTable progressTable(const std::vector<review::ReviewItem>& course,
                            const review::ReviewRecord& record, const course::LessonTexts& texts,
                            std::int64_t now);

}  // namespace review_panel
