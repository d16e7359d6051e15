#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "review/fsrs.h"
#include "review/kept_review.h"
#include "review/review_item.h"

namespace review {

// The items of the course that have entered the review: the words and lines of every lesson
// whose lines have all been heard, in the course's order.
std::vector<ReviewItem> enteredItems(const std::vector<ReviewItem>& course,
                                     const ReviewRecord& record);
// Of those, the ones due at `now`: new ones and those whose review day has come.
std::vector<ReviewItem> dueItems(const std::vector<ReviewItem>& course, const ReviewRecord& record,
                                 std::int64_t now);
// When the next of those not due at `now` falls due, or nothing when none is waiting: until then
// the items due stay the same, whatever the clock does.
std::optional<std::int64_t> nextDueAfter(const std::vector<ReviewItem>& course,
                                         const ReviewRecord& record, std::int64_t now);

// One sitting of review. Due: each due item once, those most likely forgotten first, then the
// new ones in the course's order; each grade moves the item's schedule. Practise now: every
// entered item, round after round, one forgotten coming again after a few others, the schedule
// left alone. Never the same item twice in a row.
class ReviewSession {
 public:
  enum class Mode { Due, PractiseNow };

  ReviewSession(const std::vector<ReviewItem>& course, KeptReview& kept, Mode mode,
                std::int64_t now, const Scheduler& scheduler = Scheduler());

  Mode mode() const { return mode_; }
  // The item shown, or nothing when the sitting is over.
  const std::optional<ReviewItem>& current() const { return current_; }
  // Items still to come in this sitting after the one shown (a practice round has no end).
  int left() const { return static_cast<int>(queue_.size()); }
  // The learner's grade of the item shown, given at `now`; then the next item.
  void grade(Grade grade, std::int64_t now);

 private:
  void next();
  void startPracticeRound();

  std::vector<ReviewItem> course_;
  KeptReview& kept_;
  Mode mode_;
  Scheduler scheduler_;
  std::vector<ReviewItem> queue_;  // what comes next at the back
  std::optional<ReviewItem> current_;
  std::int64_t roundTime_;
};

}  // namespace review
