/*
 * Fills the answers once, at construction, moving each row's text out of the local table into its
 * question's slot.
 */
#include "quiz/expected_answers.h"

#include "content/quiz_answers_table.h"

namespace quiz {

ExpectedAnswers::ExpectedAnswers(const content::CourseContent& content) {
  content::QuizAnswersTable table =
      content::readQuizAnswersTable(content, {kQuestionFrames, kInterludeFrame});
  for (content::QuizAnswersTable::Answer& row : table.answers)
    answers_[row.question] = std::move(row.answer);
}

}  // namespace quiz
