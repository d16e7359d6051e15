#pragma once

#include "content/settings_table.h"
#include "course/course.h"
#include "course/line_table.h"
#include "course/track_table.h"

namespace app {

// What the main screen's handlers bind to: the course, the two link addresses (settings of
// the content) and the tracks' end cues (to tell where the line on screen ends).
struct MainControls {
  explicit MainControls(course::Course& c);

  course::Course& course;
  const course::TrackTable& tracks;
  content::SettingsTable links;
};

// The line's track stands inside the line's segment: halted part-way (by pause or a panel
// control), Play goes on from there.
bool standsInsideItsLine(const MainControls& controls, const course::Line& line);

// Handlers registered by the root clip's start-up frames.
void wireFrameOneControls(
    MainControls& controls);  // a1, the links' first half, conversation, pacing, exit
void wireQuizControl(MainControls& controls);
void wireVocabularyControl(MainControls& controls);
void wireRecordControl(MainControls& controls);
void wirePacingArrows(MainControls& controls);
void wireWebsiteLink(MainControls& controls);

}  // namespace app
