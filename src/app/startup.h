#pragma once

#include "app/main_controls.h"
#include "app/text_controls.h"

namespace app {

// The root clip's cues: set-up on frame 1, the wiring of frames 4 to 83, the stop on 203.
void installStartup(MainControls& controls, TextControls& text);

}  // namespace app
