#pragma once

#include "course/course.h"
#include "course/line_table.h"

namespace conversation {

// The conversation player: the line script, the sound tracks' end cues, the pause clip, the
// lesson menu and the lesson title.
void install(course::Course& course);

struct Transcript;

void installScript(course::Course& course, Transcript& transcript);
void installTracks(course::Course& course);
void installPacing(course::Course& course);
void installLessonMenu(course::Course& course, Transcript& transcript);
void installLessonTitle(course::Course& course);
void installPlaceMarks(course::Course& course, Transcript& transcript);
Transcript& installTranscript(course::Course& course);
void installCarryOn(course::Course& course);

// The script on line n (1 to 265) and the screen on its lesson, as a lesson choice brings it:
// title, scene and vocabulary section, a running pause cancelled.
void bringTheScreenToLine(course::Course& course, int line);

// The scene label of lesson k (1 to 10) in conver1.
const char* sceneOfLesson(int k);

// The line on screen (nullptr: none) in the speech panel, the lesson menu and the transcript.
void showPlace(course::Course& course, Transcript& transcript, const course::Line* line);
// An open transcript shows the script's lesson with the line on screen in view.
void followInTranscript(Transcript& transcript);

}  // namespace conversation
