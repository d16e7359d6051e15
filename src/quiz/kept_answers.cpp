/*
 * Passes a checked answer on to the kept review under a question number without gaps.
 */
#include "quiz/kept_answers.h"

#include "quiz/quiz_contract.h"
#include "review/kept_in_course.h"

namespace quiz {

void keepTheCheckedAnswer(course::Course& course, int frame, const std::string& typed, char mark) {
  if (frame < 1 || frame > kQuestionFrames || frame == kInterludeFrame) return;
  // Frame 10 is question 10, frame 12 is question 11.
  const int question = frame < kInterludeFrame ? frame : frame - 1;
  review::keptReview(course).quizAnswered(question, typed, mark);
}

}  // namespace quiz
