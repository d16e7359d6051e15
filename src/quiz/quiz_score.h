#pragma once

#include <array>
#include <string>

#include "quiz/quiz_contract.h"

namespace quiz {

// The last mark that each question's check gave, for the score after the last question. Stepping
// away and back clears the mark on show but not what the check found.
class QuizScore {
 public:
  void noteCheck(int frame, bool right) { last_.at(frame) = right ? Mark::Right : Mark::Wrong; }

  // How many of the twenty questions the last check marked right.
  int right() const;

  // "17 of 20 right".
  std::string total() const;
  // What to look at again in the questions of frames [first, last]: "All right." or the numbers
  // the learner reads of those marked wrong and of those not checked yet.
  std::string revisit(int first, int last) const;

 private:
  enum class Mark { Unchecked, Right, Wrong };
  std::array<Mark, kQuestionFrames + 1> last_{};
};

}  // namespace quiz
