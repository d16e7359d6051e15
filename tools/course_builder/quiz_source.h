#pragma once

#include <filesystem>
#include <string>
#include <vector>
#include "quiz/quiz_contract.h"

namespace builder {

// One question of the quiz: the frame of the question clip it stands on, the prompt with "___"
// where the answer goes, the short answer that fixes which word fits, and the expected word.
struct QuizQuestion {
  int frame = 0;
  std::string prompt;
  std::string reply;
  std::string answer;
};

struct QuizGroup {
  std::string heading;
  std::string instruction;
};

// The quiz source: questions 1 to 10 (question words), the interlude on frame 11, questions
// 12 to 21 (the verb that opens a yes/no question), in frame order.
struct QuizSource {
  QuizGroup first;
  QuizGroup second;
  std::string interludeTitle;
  std::string interludeText;
  std::vector<QuizQuestion> questions;
};

// The question clip's frames, as the quiz logic steps through them.
inline constexpr int kQuizFrames = quiz::kQuestionFrames;
inline constexpr int kQuizInterludeFrame = quiz::kInterludeFrame;

// Parses the source; faults name the file and its line, and a broken rule names the question.
QuizSource parseQuizSource(const std::string& fileName, const std::string& source);
QuizSource readQuizSource(const std::filesystem::path& file);

// Why `answer` cannot be the expected answer of the question on `frame`, or empty when it can.
std::string quizAnswerProblem(int frame, const std::string& answer);

}  // namespace builder
