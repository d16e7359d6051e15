#pragma once

#include <string>

#include "content/content_contract.h"

namespace quiz {

// What the quiz needs of the content; the content builder lays the quiz out on the same frames.

inline constexpr const char* kPanel = "quizehome";
inline constexpr const char* kClose = "quizehome/exitt3";
inline constexpr const char* kQuestions = "quizehome/levelqiz";  // a question on each frame
inline constexpr const char* kMark = "quizehome/levelqiz/ansewer";
inline constexpr const char* kMarkLabels[] = {"n", "c", "w"};  // none, right, wrong
inline constexpr const char* kAnswerTable = "quiz";
// The panel rests on frame 2, opens on to 15 and closes from 17.
inline constexpr int kRestFrame = 2;
inline constexpr int kOpenFrame = 15;
inline constexpr int kClosingFrame = 17;
inline constexpr int kQuestionFrames = 21;
inline constexpr int kInterludeFrame = 11;  // between the two groups; it holds no question

// A question's own controls, each named with its frame: "s7", "ca7", "input_txt7", "c7".
inline constexpr const char* kCheckControl = "s";
inline constexpr const char* kShowAnswerControl = "ca";
inline constexpr const char* kTypedAnswer = "input_txt";
inline constexpr const char* kShownAnswer = "c";
inline constexpr const char* kQuestionParts[] = {kCheckControl, kShowAnswerControl, kTypedAnswer,
                                                 kShownAnswer};
inline std::string questionPart(const char* part, int frame) {
  return std::string(kQuestions) + "/" + part + std::to_string(frame);
}

inline content::ContentContract contract() {
  content::ContentContract c{"quiz", {kAnswerTable}};
  c.clips.push_back({kPanel, 0, {}, kClosingFrame});
  c.clips.push_back({kClose, kOpenFrame});
  c.clips.push_back({kQuestions, 0, {}, kQuestionFrames});
  c.clips.push_back({kMark, 0, {std::begin(kMarkLabels), std::end(kMarkLabels)}});
  for (int n = 1; n <= kQuestionFrames; ++n) {
    if (n == kInterludeFrame) continue;
    for (const char* part : kQuestionParts)
      c.clips.push_back({questionPart(part, n), n});
  }
  c.clips.push_back({std::string(kQuestions) + "/nextp", 1});
  c.clips.push_back({std::string(kQuestions) + "/prevp", 2});
  return c;
}

}  // namespace quiz
