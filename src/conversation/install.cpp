#include "conversation/conversation.h"

namespace conversation {

void install(course::Course& course) {
  installScript(course);
  installTracks(course);
  installPacing(course);
  installLessonMenu(course);
  installLessonTitle(course);
}

}  // namespace conversation
