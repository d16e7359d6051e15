#pragma once

#include "app/app_contract.h"
#include "course/course.h"

namespace app {

// Whether the arrangement on the stage folds `fold` away: it gives its opener room on the screen.
bool foldsAway(const timeline::Stage& stage, const Fold& fold);

// The fold whose sheet is `clip`, or null.
const Fold* foldOfSheet(const timeline::Clip& clip);

// Wires the openers and the sheets' close controls, and keeps what folds away out of sight and
// out of reach of the pointer until its opener shows it: at start, and again whenever another
// arrangement comes onto the stage. A lesson chosen from the shown menu closes it. Folded away,
// a part stays on the stage for the keys and the logic, as it was.
void wireMainScreenFolds(course::Course& course);

}  // namespace app
