#pragma once

#include "course/course.h"

namespace review_panel {

// The "Review" control of the main screen, with the number of items due, and the panel it
// opens: a card for each item due (or, to practise, for every item the learner has met), graded
// Again, Hard, Good or Easy, and the learner's progress.
void install(course::Course& course);

}  // namespace review_panel
