#pragma once

#include "course/course.h"

namespace vocabulary {

// The vocabulary panel `voc`: one section per lesson.
void install(course::Course& course);

}  // namespace vocabulary
