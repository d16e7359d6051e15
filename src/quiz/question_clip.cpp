// The question clip never plays: its frame-1 cue stops it and every later move is a step of the
// next or previous control. Each frame's cue resets the mark, so a mark never carries over.
#include "quiz/question_clip.h"
#include "quiz/quiz_contract.h"

#include <array>
#include <string>

#include "quiz/answer_explanation.h"
#include "quiz/expected_answers.h"
#include "quiz/kept_answers.h"
#include "quiz/quiz_score.h"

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
  QuizScore score;

  Clip& at(const std::string& name) const {
    return course.stage.at(std::string(kQuestions) + "/" + name);
  }
};

std::string numbered(const char* name, int n) {
  return name + std::to_string(n);
}

// The words beside the mark go with it; content without them only shows the mark.
void tellWhy(const QuestionClip& q, const std::string& words) {
  if (Clip* why = q.course.stage.find(kWhy)) why->setText(words);
}

void clearTheMark(const QuestionClip& q) {
  q.course.stage.at(kMark).gotoAndStop("n");
  tellWhy(q, "");
}

// Exact equality: same characters, same length, same case; nothing trimmed or folded.
void onCheck(QuestionClip& q, const PointerEvent&, int n) {
  const std::string& typed = q.at(numbered(kTypedAnswer, n)).text();
  const bool right = typed == q.answer[n];
  q.course.stage.at(kMark).gotoAndStop(right ? "c" : "w");
  keepTheCheckedAnswer(q.course, n, typed, right ? 'c' : 'w');
  q.score.noteCheck(n, right);
  tellWhy(q, explainMiss(typed, n, q.expected));
}

void showScore(QuestionClip& q, const PointerEvent&, int) {
  timeline::Stage& stage = q.course.stage;
  stage.at(kScoreTotal).setText(q.score.total());
  stage.at(kScoreFirstGroup).setText(q.score.revisit(1, kInterludeFrame - 1));
  stage.at(kScoreSecondGroup).setText(q.score.revisit(kInterludeFrame + 1, kQuestionFrames));
  stage.at(kScoreCard).setVisible(true);
  stage.clearFocus();
}

void hideScore(QuestionClip& q, const PointerEvent&, int) {
  q.course.stage.at(kScoreCard).setVisible(false);
  focusTheQuestionOnShow(q.course.stage);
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
  if (n == kQuestionFrames) {
    timeline::Stage& stage = q.course.stage;
    stage.at(kScoreControl).on(PointerEventType::Click, PointerHandler(&showScore, q));
    stage.at(kScoreBack).on(PointerEventType::Click, PointerHandler(&hideScore, q));
  }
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
