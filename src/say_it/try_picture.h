#pragma once

#include "course/course.h"
#include "course/line_table.h"
#include "speaking/speaking_tries.h"

namespace say_it {

// The card's picture of a try beside the model line: both waveforms, one above the other, and
// both pitch contours, all over one time axis as long as the longer of the two, so a learner
// sees where they were slower or flatter.
void pictureTheTry(course::Course& course, const course::Line& line,
                   const speaking::LineTry& tried);

}  // namespace say_it
