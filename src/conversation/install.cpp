/*
 * Wires up the conversation player, transcript first, because the script, lesson menu and place
 * marks capture the reference it returns.
 */
#include "conversation/conversation.h"

namespace conversation {

void install(course::Course& course) {
  Transcript& transcript = installTranscript(course);
  installScript(course, transcript);
  installTracks(course);
  installPacing(course);
  installLessonMenu(course, transcript);
  installLessonTitle(course);
  installPlaceMarks(course, transcript);
  installCarryOn(course);
}

}  // namespace conversation
