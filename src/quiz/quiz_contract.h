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
// Beside a wrong mark: why the typed word is not the answer, when that can be told.
inline constexpr const char* kWhy = "quizehome/levelqiz/why";
// On the last question: the control that shows the score, and the card that shows it over the
// question, hidden until asked for, with the total, what to revisit in each group and the way
// back to the question.
inline constexpr const char* kScoreControl = "quizehome/levelqiz/scoreb";
inline constexpr const char* kScoreCard = "quizehome/levelqiz/scorecard";
inline constexpr const char* kScoreTotal = "quizehome/levelqiz/scorecard/total";
inline constexpr const char* kScoreFirstGroup = "quizehome/levelqiz/scorecard/revisit1";
inline constexpr const char* kScoreSecondGroup = "quizehome/levelqiz/scorecard/revisit2";
inline constexpr const char* kScoreBack = "quizehome/levelqiz/scorecard/backq";
// The panel rests on frame 2, opens on to 15 and closes from 17.
inline constexpr int kRestFrame = 2;
inline constexpr int kOpenFrame = 15;
inline constexpr int kClosingFrame = 17;
inline constexpr int kQuestionFrames = 21;
inline constexpr int kInterludeFrame = 11;  // between the two groups; it holds no question
// The number the learner reads on a question's frame, "Question 11 of 20" on frame 12.
inline constexpr int questionNumberOnFrame(int frame) {
  return frame < kInterludeFrame ? frame : frame - 1;
}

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
  c.clips.push_back({kWhy});
  c.clips.push_back({kScoreControl, kQuestionFrames});
  c.clips.push_back({kScoreCard, kQuestionFrames});
  for (const char* part : {kScoreTotal, kScoreFirstGroup, kScoreSecondGroup, kScoreBack})
    c.clips.push_back({part});
  c.clips.push_back({std::string(kQuestions) + "/nextp", 1});
  c.clips.push_back({std::string(kQuestions) + "/prevp", 2});
  return c;
}

}  // namespace quiz
