#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quiz {

// "question 3", "questions 3 and 8", "questions 3, 5 and 8": numbers as the learner reads them.
inline std::string questionsNamed(const std::vector<int>& numbers) {
  std::string out = numbers.size() == 1 ? "question " : "questions ";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

}  // namespace quiz
