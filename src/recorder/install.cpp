#include "recorder/recorder.h"

namespace recorder {

void install(course::Course& course) {
  // The panel rests closed on frame 1.
  course.stage.cues().add("Recordd", 1, [](timeline::Clip& self) { self.stop(); });
}

}  // namespace recorder
