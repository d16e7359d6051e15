#pragma once

#include "course/course.h"

namespace quiz {

// The panel `quizehome`: at rest on frame 2, open on 15, closing from 17 round to rest.
void installPanel(course::Course& course);

}  // namespace quiz
