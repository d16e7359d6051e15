#pragma once

#include "course/course.h"

namespace say_it {

// "Say it": a tap (or Y) speaks the line on screen, then opens the microphone for the learner's
// try, as long as the line and two seconds more or until a second tap; the try's words are then
// marked heard or unclear on the card, in words and colour. Moving on drops a try and releases
// the microphone; the last try of each line is kept for the run.
void install(course::Course& course);

}  // namespace say_it
