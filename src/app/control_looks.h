#pragma once

#include "app/main_controls.h"

namespace app {

// Marks on the main screen's controls that show the state they act on: the text switch on or
// off, the swatch whose tint the line text wears, Play while a line speaks, Pause while a line
// waits part-way, and the timing control while a pause counts. They follow the clips' state
// after every tick and event, whatever changed it, and change nothing but their own visibility.
void installControlLooks(MainControls& controls);

}  // namespace app
