#pragma once

#include <nlohmann/json.hpp>

#include "quiz_source.h"

namespace builder {

// The clip file of the quiz: the panel `quizehome` with its dim, card and close control, the
// question clip `levelqiz` with every question's field, controls and answer field, the shared
// feedback clip `ansewer` and the next and previous controls.
nlohmann::json quizClips(const QuizSource& quiz);

// The table of expected answers that the logic reads: {"answers": [{"question", "answer"}]}.
nlohmann::json quizAnswersTable(const QuizSource& quiz);

}  // namespace builder
