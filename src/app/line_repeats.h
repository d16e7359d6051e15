#pragma once

#include "course/course.h"

namespace app {

// Repeat and slow repeat of the line on screen.
void installLineRepeats(course::Course& course);
// Wires repeatb and slowb (on root frame 1, with the other conversation controls).
void wireLineRepeatControls(course::Course& course);

}  // namespace app
