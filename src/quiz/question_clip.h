#pragma once

#include "course/course.h"

namespace quiz {

// The question clip `levelqiz`: a question on each of frames 1 to 10 and 12 to 21, checked
// against its expected answer, and the next and previous controls that step between them.
void installQuestionClip(course::Course& course);

}  // namespace quiz
