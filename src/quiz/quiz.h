#pragma once

#include "course/course.h"

namespace quiz {

// The quiz panel `quizehome` and its question clip.
void install(course::Course& course);

}  // namespace quiz
