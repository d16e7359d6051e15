#pragma once

#include "course/course.h"
#include "review/kept_review.h"

namespace review {

// The run's one record of the learner's reviews, read from the kept state when first asked for:
// the conversation adds the lines heard, the quiz its answers, the review panel its grades.
inline KeptReview& keptReview(course::Course& c) {
  return c.once<KeptReview>(c.platform.reviewStore());
}

}  // namespace review
