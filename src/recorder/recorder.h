#pragma once

#include "course/course.h"

namespace recorder {

// The voice recorder panel `Recordd`.
void install(course::Course& course);

}  // namespace recorder
