#pragma once

#include <string>

#include "course/course.h"

namespace quiz {

// The hook that keeps a checked answer for the next run and the progress view: `frame` is the
// question clip's frame (the interlude holds no question), `mark` the mark it was given.
void keepTheCheckedAnswer(course::Course& course, int frame, const std::string& typed, char mark);

}  // namespace quiz
