#include "quiz/quiz.h"

namespace quiz {

void install(course::Course& course) {
  // The panel rests on frame 2: it passes frame 1 once as it comes into being.
  course.stage.cues().add("quizehome", 2, [](timeline::Clip& self) { self.stop(); });
}

}  // namespace quiz
