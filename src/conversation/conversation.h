#pragma once

#include "course/course.h"

namespace conversation {

// The conversation player: the line script, the sound tracks' end cues, the pause clip, the
// lesson menu and the lesson title.
void install(course::Course& course);

void installScript(course::Course& course);
void installTracks(course::Course& course);
void installPacing(course::Course& course);
void installLessonMenu(course::Course& course);
void installLessonTitle(course::Course& course);

}  // namespace conversation
