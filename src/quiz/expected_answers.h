#pragma once

#include <array>
#include <string>

#include "content/course_content.h"
#include "quiz/quiz_contract.h"

namespace quiz {

// The twenty expected answers, read from the content's "quiz" table and indexed by the frame of
// the question clip that asks for them.
class ExpectedAnswers {
 public:
  // Throws content::ContentError naming the table's file and the field: every question frame
  // needs exactly one non-empty answer, and frame 11 none.
  explicit ExpectedAnswers(const content::CourseContent& content);

  const std::string& of(int frame) const { return answers_.at(frame); }

 private:
  std::array<std::string, kQuestionFrames + 1> answers_;
};

}  // namespace quiz
