#pragma once

#include "course/course.h"

namespace app {

// The keyboard: every key acts through the control it stands for, as a click on that control.
void wireShortcuts(course::Course& course);

// The panel that stands open, the topmost if several do; none when none does.
timeline::Clip* openPanelClip(timeline::Stage& stage);

}  // namespace app
