#pragma once

#include "course/course.h"

namespace app {

// The keyboard: every key acts through the control it stands for, as a click on that control.
void wireShortcuts(course::Course& course);

// The panel that stands open, the topmost if several do; none when none does.
timeline::Clip* openPanelClip(timeline::Stage& stage);

// Whether the clip stands in `panel`: inside it, or, on a sheet of what folds away, inside what
// the sheet shows.
bool insidePanel(const timeline::Clip& clip, const timeline::Clip& panel);

// Whether the clip is part of one of the panels, open or not.
bool partOfAPanel(const timeline::Clip& clip);

}  // namespace app
