#pragma once

#include "course/course.h"

namespace grammar {

// The grammar area: the topic menu `grammar/grammer` with its six tabs, stages and exit control,
// the six slide shows and the eight narration clips that move them.
void install(course::Course& course);

void installTopicMenu(course::Course& course);
void installStages(course::Course& course);
void installExit(course::Course& course);
void installSlideShows(course::Course& course);
void installNarration(course::Course& course);
void installPauseControl(course::Course& course);

// Wires the pause control of `topic`'s slide clip, which its first slide makes; content without
// one shows none.
void wirePauseControl(course::Course& course, int topic);

}  // namespace grammar
