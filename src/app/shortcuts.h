#pragma once

#include "course/course.h"

namespace app {

// The keyboard: every key acts through the control it stands for, as a click on that control.
void wireShortcuts(course::Course& course);

}  // namespace app
