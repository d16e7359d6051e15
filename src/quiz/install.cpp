/*
 * Registers the panel's frame cues, then the question clip's.
 */
#include "quiz/question_clip.h"
#include "quiz/quiz.h"
#include "quiz/quiz_panel.h"

namespace quiz {

void install(course::Course& course) {
  installPanel(course);
  installQuestionClip(course);
}

}  // namespace quiz
