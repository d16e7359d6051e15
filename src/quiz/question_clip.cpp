// The question clip never plays: its frame-1 cue stops it and every later move is a step of the
// next or previous control. Each frame's cue resets the mark, so a mark never carries over.
#include "quiz/question_clip.h"
#include "quiz/quiz_contract.h"

#include <array>
#include <string>

#include "quiz/expected_answers.h"

namespace quiz {

namespace {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

struct QuestionClip {
  explicit QuestionClip(course::Course& c) : course(c), expected(c.content) {}

  course::Course& course;
  ExpectedAnswers expected;
  // `answer`n: what the cue of frame n sets, and what the check of question n compares with.
  std::array<std::string, kQuestionFrames + 1> answer;

  Clip& at(const std::string& name) const {
    return course.stage.at(std::string(kQuestions) + "/" + name);
  }
};

std::string numbered(const char* name, int n) {
  return name + std::to_string(n);
}

void clearTheMark(const QuestionClip& q) {
  q.course.stage.at(kMark).gotoAndStop("n");
}

// Exact equality: same characters, same length, same case; nothing trimmed or folded.
void onCheck(QuestionClip& q, const PointerEvent&, int n) {
  const std::string& typed = q.at(numbered(kTypedAnswer, n)).text();
  q.course.stage.at(kMark).gotoAndStop(typed == q.answer[n] ? "c" : "w");
}

// The typed text stays: a later check still compares only what the learner typed.
void onShowAnswer(QuestionClip& q, const PointerEvent&, int n) {
  q.at(numbered(kShownAnswer, n)).setText(q.answer[n]);
  clearTheMark(q);
}

void onNext(QuestionClip& q, const PointerEvent&, int) {
  q.course.stage.at(kQuestions).nextFrame();
}

void onPrevious(QuestionClip& q, const PointerEvent&, int) {
  q.course.stage.at(kQuestions).prevFrame();
}

void wireQuestion(QuestionClip& q, int n) {
  q.at(numbered(kCheckControl, n)).on(PointerEventType::Click, PointerHandler(&onCheck, q, n));
  q.at(numbered(kShowAnswerControl, n))
      .on(PointerEventType::Click, PointerHandler(&onShowAnswer, q, n));
}

void questionFrame(QuestionClip& q, Clip& questions, int n) {
  if (n == 1) q.at("nextp").on(PointerEventType::Click, PointerHandler(&onNext, q));
  questions.stop();
  if (n == 2) q.at("prevp").on(PointerEventType::Click, PointerHandler(&onPrevious, q));
  clearTheMark(q);
  q.answer[n] = q.expected.of(n);
  wireQuestion(q, n);
  focusTheQuestionOnShow(q.course.stage);
}

}  // namespace

void focusTheQuestionOnShow(timeline::Stage& stage) {
  int n = stage.at(kQuestions).currentFrame();
  Clip* field = stage.find(questionPart(kTypedAnswer, n));
  if (n != kInterludeFrame && field) {
    stage.focus(*field);
  } else {
    stage.clearFocus();
  }
}

void installQuestionClip(course::Course& course) {
  QuestionClip& q = course.keep<QuestionClip>(course);
  auto& cues = course.stage.cues();
  for (int n = 1; n <= kQuestionFrames; ++n) {
    if (n == kInterludeFrame) continue;
    cues.add(kQuestions, n, [&q, n](Clip& questions) { questionFrame(q, questions, n); });
  }
  // The interlude only clears the mark; it does not stop the clip, which is stopped already.
  cues.add(kQuestions, kInterludeFrame, [&q](Clip&) {
    clearTheMark(q);
    focusTheQuestionOnShow(q.course.stage);
  });
}

}  // namespace quiz
