/*
 * Adds the cues that halt the about panel and wire its close control.
 */
#pragma once

#include "course/course.h"

namespace app {

void installAboutPanel(course::Course& course);

}  // namespace app
