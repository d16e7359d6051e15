#pragma once

#include "course/course.h"

namespace app {

// The application shell: start-up and lifecycle, the main screen's controls with the about
// panel, text colour, text visibility and volume.
void install(course::Course& course);

}  // namespace app
