#pragma once

#include "course/course.h"

namespace grammar {

// The grammar area: the topic menu `grammar/grammer`, its tabs and stages, the narration.
void install(course::Course& course);

}  // namespace grammar
