#pragma once

#include <string>

#include "quiz/expected_answers.h"

namespace quiz {

// Why `typed` is not the answer of the question on `frame`, as the learner can put it right: a
// small first letter, a space before or after the word, one letter wrong, missing or too many,
// or the word of another question. Empty when the typed text is the answer, or when nothing
// tells why it is not. The mark never depends on this: it stays the exact comparison.
std::string explainMiss(const std::string& typed, int frame, const ExpectedAnswers& expected);

}  // namespace quiz
