#include "vocabulary/vocabulary.h"

namespace vocabulary {

void install(course::Course& course) {
  // Section 1's rest frame: the panel comes into being closed.
  course.stage.cues().add("voc", 1, [](timeline::Clip& self) { self.stop(); });
}

}  // namespace vocabulary
