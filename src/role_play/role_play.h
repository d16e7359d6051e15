#pragma once

#include "course/course.h"

namespace role_play {

// "Take a part": the learner takes one speaker of the lesson on screen. That speaker's lines
// play on in silence, frame for frame as ever, while the card says "Your turn" and the
// microphone records the learner for the line's length and a second more. Leaving the part,
// another lesson or whatever stops the tracks ends the part and releases the microphone; the
// turns are kept for the run.
void install(course::Course& course);

}  // namespace role_play
