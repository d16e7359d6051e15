#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/course_content.h"

namespace content {

// The content's "quiz" table: {"answers": [{"question": FRAME, "answer": TEXT}, ...]}, the answer
// each question expects under the frame of the question clip that asks it. The builder writes it
// from the same type.
struct QuizAnswersTable {
  struct Answer {
    int question = 0;
    std::string answer;
  };
  std::vector<Answer> answers;
};

// The frames of the question clip: 1 to `count`, one of them (`interlude`) between two groups
// and holding no question.
struct QuestionFrames {
  int count = 0;
  int interlude = 0;
};

// Every question frame needs exactly one non-empty answer, the interlude none. Throws
// ContentError naming the table's file, the object path and the field.
QuizAnswersTable readQuizAnswersTable(const JsonReader& table, QuestionFrames frames);
inline QuizAnswersTable readQuizAnswersTable(const CourseContent& content, QuestionFrames frames) {
  return readQuizAnswersTable(content.table("quiz").reader(), frames);
}

// The table as the content holds it.
nlohmann::json quizAnswersJson(const QuizAnswersTable& table);

}  // namespace content
