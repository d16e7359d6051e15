#pragma once

#include "course/course.h"

namespace quiz {

// The question clip `levelqiz`: a question on each of frames 1 to 10 and 12 to 21, checked
// against its expected answer, and the next and previous controls that step between them.
void installQuestionClip(course::Course& course);

// Typing goes to the typed field of the question on show: the learner types the answer without
// first pressing the field. The frame between the two groups has no field, and takes no typing.
void focusTheQuestionOnShow(timeline::Stage& stage);

}  // namespace quiz
