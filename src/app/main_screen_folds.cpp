#include "app/main_screen_folds.h"

#include <array>
#include <string>

#include "conversation/conversation_contract.h"
#include "course/course_contract.h"

namespace app {

namespace {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;
using timeline::Stage;

// Per fold: whether the arrangement folds it away (as last put on the stage), and whether its
// sheet is shown.
struct FoldState {
  bool foldedHere = false;
  bool shown = false;
};

struct Folds {
  explicit Folds(course::Course& c) : course(c) {}
  course::Course& course;
  std::array<FoldState, kFolds.size()> states{};
};

struct FoldAt {
  FoldAt(Folds& f, std::size_t i) : folds(f), index(i) {}
  Folds& folds;
  std::size_t index;
};

// Folded away, a part is drawn at none and lets the pointer through, so the screen under it is
// reached; it stays visible to the logic, so keys and the logic's own clicks act on it as ever.
void putInPlace(Stage& stage, const Fold& fold, const FoldState& state) {
  const bool away = state.foldedHere && !state.shown;
  for (const char* part : fold.parts) {
    if (!part) continue;
    if (Clip* clip = stage.find(part)) {
      clip->setAlpha(away ? 0 : 1);
      clip->setPointerEvents(!away);
    }
  }
  if (Clip* sheet = stage.find(fold.sheet)) sheet->setVisible(state.foldedHere && state.shown);
}

// "Lesson 3 · The Way to the Station" while a lesson is in hand, else an invitation to choose.
void nameTheLessonInHand(course::Course& course) {
  Clip* heading = course.stage.find(kLessonSheetHeading);
  const Clip* title = course.stage.find(course::kTitle);
  if (!heading || !title) return;
  const int lesson = title->currentFrame();
  if (lesson < 1 || lesson > course::kLessonCount) {
    heading->setText("Choose a lesson to begin");
    return;
  }
  const std::string& name = course.lessonTexts().title(lesson);
  heading->setText("Now: Lesson " + std::to_string(lesson) + (name.empty() ? "" : " · " + name));
}

void show(FoldAt& at, bool shown) {
  FoldState& state = at.folds.states[at.index];
  if (!state.foldedHere || state.shown == shown) return;
  state.shown = shown;
  if (shown && kFolds[at.index] == &kLessonsFold) nameTheLessonInHand(at.folds.course);
  putInPlace(at.folds.course.stage, *kFolds[at.index], state);
}

void onOpen(FoldAt& at, const PointerEvent&, int) {
  show(at, true);
}
void onClose(FoldAt& at, const PointerEvent&, int) {
  show(at, false);
}

// Each arrangement as it comes onto the stage decides afresh what folds away, shown or not.
void followTheArrangement(Folds& folds) {
  Stage& stage = folds.course.stage;
  for (std::size_t i = 0; i < kFolds.size(); ++i) {
    FoldState& state = folds.states[i];
    const bool here = foldsAway(stage, *kFolds[i]);
    if (here == state.foldedHere) continue;
    state = {here, false};
    putInPlace(stage, *kFolds[i], state);
  }
}

}  // namespace

bool foldsAway(const Stage& stage, const Fold& fold) {
  const Clip* opener = stage.find(fold.opener);
  return opener && !stage.bounds(*opener).empty();
}

const Fold* foldOfSheet(const Clip& clip) {
  for (const Fold* fold : kFolds) {
    if (clip.path() == fold->sheet) return fold;
  }
  return nullptr;
}

void wireMainScreenFolds(course::Course& course) {
  Folds& folds = course.keep<Folds>(course);
  Stage& stage = course.stage;
  for (std::size_t i = 0; i < kFolds.size(); ++i) {
    FoldAt& at = course.keep<FoldAt>(folds, i);
    Clip& opener = stage.at(kFolds[i]->opener);
    opener.setHandCursor(true);
    opener.on(PointerEventType::Click, PointerHandler(&onOpen, at));
    stage.at(kFolds[i]->close).on(PointerEventType::Click, PointerHandler(&onClose, at));
    if (kFolds[i] == &kLessonsFold) {
      // After the lesson's own steps: the choice is made, and the menu gives the screen back.
      for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
        stage.at(conversation::lessonControlPath(lesson))
            .on(PointerEventType::Click, PointerHandler(&onClose, at));
    }
  }
  followTheArrangement(folds);
  stage.onSettled([&folds] { followTheArrangement(folds); });
}

}  // namespace app
