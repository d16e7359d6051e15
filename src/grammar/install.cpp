/*
 * Sets up the whole grammar area by running its six installers in turn.
 */
#include "grammar/grammar.h"

namespace grammar {

void install(course::Course& course) {
  installTopicMenu(course);
  installStages(course);
  installExit(course);
  installSlideShows(course);
  installNarration(course);
  installPauseControl(course);
}

}  // namespace grammar
