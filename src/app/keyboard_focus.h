#pragma once

#include <vector>

#include "course/course.h"
#include "timeline/events.h"
#include "timeline/stage.h"

namespace app {

// The controls Tab moves through now, in reading order (rows top to bottom, each left to right,
// by their drawn bounds): every clip on screen that takes clicks, and every editable field that
// takes typing; only the open panel's while a panel is open.
std::vector<timeline::Clip*> tabOrder(timeline::Stage& stage);

// Tab and Shift+Tab move the focus on or back, round the order; Enter and Space click the
// focused control as a tap would, and Up and Down move a focused slider. True when the key was
// taken so, and nothing else may act on it; false leaves it to the other keys (no control is
// focused, or a field is).
bool keyboardFocusTakesKey(timeline::Stage& stage, const timeline::KeyEvent& event);

// Keeps the focus on what the learner sees: a control that gives way to another in its place
// (play to pause) hands the focus on to it; one that leaves the order otherwise lets it go.
void wireKeyboardFocus(course::Course& course);

}  // namespace app
