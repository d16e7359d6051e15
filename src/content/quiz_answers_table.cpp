/*
 * Converts the quiz answers between JSON and their struct. Reading takes two passes: the first
 * checks and stores the rows in file order, the second looks for frames left unanswered. Writing
 * makes no checks and keeps the stored order.
 */
#include "content/quiz_answers_table.h"

#include <set>

namespace content {

QuizAnswersTable readQuizAnswersTable(const JsonReader& reader, QuestionFrames frames) {
  QuizAnswersTable table;
  std::set<int> answered;
  for (const JsonReader& row : reader.objects("answers")) {
    int frame = row.integer("question");
    if (frame < 1 || frame > frames.count || frame == frames.interlude) {
      row.fail("question", "no question stands on frame " + std::to_string(frame));
    }
    std::string answer = row.string("answer");
    if (answer.empty()) row.fail("answer", "is empty");
    if (!answered.insert(frame).second) {
      row.fail("question", "question " + std::to_string(frame) + " has a second answer");
    }
    table.answers.push_back({frame, std::move(answer)});
  }
  // Gaps show only after all rows are in: with 5 frames and interlude 3, frames 1, 2, 4 and 5 must
  // each be in the set.
  for (int frame = 1; frame <= frames.count; ++frame) {
    if (frame != frames.interlude && !answered.count(frame)) {
      reader.fail("answers", "no answer for question " + std::to_string(frame));
    }
  }
  return table;
}

nlohmann::json quizAnswersJson(const QuizAnswersTable& table) {
  nlohmann::json answers = nlohmann::json::array();
  for (const QuizAnswersTable::Answer& a : table.answers)
    answers.push_back({{"question", a.question}, {"answer", a.answer}});
  return {{"answers", answers}};
}

}  // namespace content
