#include "quiz/expected_answers.h"

namespace quiz {

ExpectedAnswers::ExpectedAnswers(const content::CourseContent& content) {
  content::JsonReader table = content.table(kAnswerTable).reader();
  for (const content::JsonReader& row : table.objects("answers")) {
    int frame = row.integer("question");
    if (frame < 1 || frame > kQuestionFrames || frame == kInterludeFrame) {
      row.fail("question", "no question stands on frame " + std::to_string(frame));
    }
    std::string answer = row.string("answer");
    if (answer.empty()) row.fail("answer", "is empty");
    if (!answers_[frame].empty()) {
      row.fail("question", "question " + std::to_string(frame) + " has a second answer");
    }
    answers_[frame] = std::move(answer);
  }
  for (int frame = 1; frame <= kQuestionFrames; ++frame) {
    if (frame != kInterludeFrame && answers_[frame].empty()) {
      table.fail("answers", "no answer for question " + std::to_string(frame));
    }
  }
}

}  // namespace quiz
