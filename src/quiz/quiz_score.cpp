/*
 * Counts and words the learner's result from the last mark noted for each question frame, leaving
 * out the interlude.
 */
#include "quiz/quiz_score.h"

#include <vector>

#include "quiz/question_numbers.h"

namespace quiz {

int QuizScore::right() const {
  int count = 0;
  // Each comparison adds 0 or 1; slot 0 is not read, as frames count from 1.
  for (int n = 1; n <= kQuestionFrames; ++n)
    count += n != kInterludeFrame && last_[n] == Mark::Right;
  return count;
}

std::string QuizScore::total() const {
  return std::to_string(right()) + " of " + std::to_string(kQuestionFrames - 1) + " right";
}

std::string QuizScore::revisit(int first, int last) const {
  std::vector<int> wrong;
  std::vector<int> unchecked;
  // Both ends are included, and at() throws for a frame outside the array.
  for (int n = first; n <= last; ++n) {
    if (n == kInterludeFrame) continue;
    if (last_.at(n) == Mark::Wrong) wrong.push_back(questionNumberOnFrame(n));
    if (last_.at(n) == Mark::Unchecked) unchecked.push_back(questionNumberOnFrame(n));
  }
  if (wrong.empty() && unchecked.empty()) return "All right.";
  std::string out;
  if (!wrong.empty()) out = "Look again at " + questionsNamed(wrong) + ".";
  if (!unchecked.empty()) {
    if (!out.empty()) out += " ";
    out += "Not checked yet: " + questionsNamed(unchecked) + ".";
  }
  return out;
}

}  // namespace quiz
