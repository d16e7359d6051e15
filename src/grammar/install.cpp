#include "grammar/grammar.h"

namespace grammar {

void install(course::Course& course) {
  // The topic menu rests closed on frame 1.
  course.stage.cues().add("grammar/grammer", 1, [](timeline::Clip& self) { self.stop(); });
}

}  // namespace grammar
