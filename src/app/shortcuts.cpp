// Keys of the main screen. Each one clicks the control it stands for, so a key does exactly what
// the control does and nothing before the control is wired. Escape clicks the open panel's own
// close control, Enter checks the quiz's answer and Space holds or plays on a grammar slide show;
// while a panel other than the transcript is open no other key acts. Tab moves the focus, and Enter
// and Space click a focused control.
#include "app/shortcuts.h"
#include "app/app_contract.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "grammar/grammar_contract.h"
#include "quiz/quiz_contract.h"
#include "recorder/recorder_contract.h"
#include "review_panel/review_panel_contract.h"
#include "vocabulary/vocabulary_contract.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard_focus.h"
#include "app/main_screen_folds.h"
#include "course/shared_steps.h"

namespace app {

namespace {

using timeline::Clip;
using timeline::Stage;

struct KeyControl {
  std::string key;
  std::string control;
};

// The arrows and letters, then the digits 1 to 9 and 0 for the lessons 1 to 10.
const std::vector<KeyControl>& keyControls() {
  static const std::vector<KeyControl> table = [] {
    std::vector<KeyControl> keys = {{"left", "prevb"},
                                    {"right", "nextb"},
                                    {"r", "repeatb"},
                                    {"s", "slowb"},
                                    {"y", "sayitb"},
                                    {"t", conversation::kTranscriptControl},
                                    {"v", review_panel::kControl}};
    for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
      keys.push_back({std::to_string(lesson % 10), conversation::lessonControlPath(lesson)});
    return keys;
  }();
  return table;
}

// A panel and its close control, topmost first: Escape closes the one on top.
struct PanelClose {
  std::string panel;
  std::string closeControl;
  bool holdsKeys;  // the other keys wait while it is open (the transcript lets them act)
};

const std::array<PanelClose, 9>& panels() {
  static const std::array<PanelClose, 9> table = {{
      {kAboutPanel, kAboutClose, true},
      {review_panel::kPanel, review_panel::panelPart(review_panel::kClose), true},
      {conversation::kTranscriptPanel, conversation::transcriptPart(conversation::kTranscriptClose),
       false},
      {recorder::kPanel, recorder::panelPart(recorder::kClose), true},
      {quiz::kPanel, quiz::kClose, true},
      {grammar::kMenu, grammar::kExit, true},
      {course::kVocabularyPanel, vocabulary::panelPart(vocabulary::kClose), true},
      {kLessonsFold.sheet, kLessonsFold.close, true},
      {kTipsFold.sheet, kTipsFold.close, true},
  }};
  return table;
}

// A click as the learner's pointer would give it: only on a control that shows.
bool clickIfShown(Stage& stage, std::string_view path) {
  Clip* clip = stage.find(path);
  if (!clip || !stage.shownOnScreen(*clip)) return false;
  stage.click(*clip);
  return true;
}

// A panel stands open when it rests (it does not play through its opening or closing frames)
// with its close control on screen and wired.
const PanelClose* openPanel(Stage& stage) {
  for (const PanelClose& p : panels()) {
    Clip* panel = stage.find(p.panel);
    Clip* close = stage.find(p.closeControl);
    if (panel && close && !panel->playing() && stage.shownOnScreen(*close) &&
        !close->handlers(timeline::PointerEventType::Click).empty()) {
      return &p;
    }
  }
  return nullptr;
}

// Enter in the quiz checks the question on show, as its check control does (frame n of the
// question clip shows question n and its check `s`n; the frame between the halves has none).
void checkTheQuestionOnShow(Stage& stage) {
  Clip* questions = stage.find(quiz::kQuestions);
  if (!questions) return;
  // The score card covers the last question: Enter checks nothing the learner cannot see.
  Clip* scoreCard = stage.find(quiz::kScoreCard);
  if (scoreCard && stage.shownOnScreen(*scoreCard)) return;
  clickIfShown(stage, quiz::questionPart(quiz::kCheckControl, questions->currentFrame()));
}

// Space in the grammar area holds or plays on the slide show that the learner sees: the one
// whose pause control a tap would reach.
void pauseTheShowOnTop(Stage& stage) {
  for (int topic = 1; topic <= grammar::kTopicCount; ++topic) {
    Clip* control = stage.find(grammar::slidePart(topic, grammar::kPauseControl));
    if (control && stage.shownOnScreen(*control) &&
        stage.hitTest(stage.bounds(*control).centre()) == control) {
      stage.click(*control);
      return;
    }
  }
}

// Play or pause: a line that speaks is paused, otherwise play speaks the line on screen.
bool lineSpeaks(course::Course& c) {
  if (c.platform.slowedSpeech().speaking()) return true;
  for (const char* track : course::kTrackPaths) {
    Clip* clip = c.stage.find(track);
    if (clip && Stage::soundHeard(*clip)) return true;
  }
  return false;
}

void onKey(course::Course& c, timeline::KeyEvent& event, int) {
  Stage& stage = c.stage;
  if (keyboardFocusTakesKey(stage, event)) return;
  if (const PanelClose* panel = openPanel(stage)) {
    if (event.key == "escape") {
      clickIfShown(stage, panel->closeControl);
      return;
    }
    if (event.key == "enter" && panel->panel == quiz::kPanel) {
      checkTheQuestionOnShow(stage);
      return;
    }
    if (event.key == "space" && panel->panel == grammar::kMenu) {
      pauseTheShowOnTop(stage);
      return;
    }
    if (panel->holdsKeys) return;
  }
  if (event.key == "space") {
    clickIfShown(stage, lineSpeaks(c) ? "puseb" : "playb");
    return;
  }
  for (const KeyControl& k : keyControls()) {
    if (event.key == k.key) {
      clickIfShown(stage, k.control);
      return;
    }
  }
}

}  // namespace

timeline::Clip* openPanelClip(Stage& stage) {
  const PanelClose* panel = openPanel(stage);
  return panel ? stage.find(panel->panel) : nullptr;
}

bool insidePanel(const Clip& clip, const Clip& panel) {
  const Fold* fold = foldOfSheet(panel);
  for (const Clip* c = &clip; c; c = c->parent()) {
    if (c == &panel) return true;
    if (!fold) continue;
    for (const char* part : fold->parts) {
      if (part && c->path() == part) return true;
    }
  }
  return false;
}

bool partOfAPanel(const Clip& clip) {
  for (const Clip* c = &clip; c; c = c->parent()) {
    for (const PanelClose& p : panels()) {
      if (c->path() == p.panel) return true;
    }
  }
  return false;
}

void wireShortcuts(course::Course& course) {
  course.stage.onKeyDown(timeline::KeyHandler(&onKey, course));
  wireKeyboardFocus(course);
}

}  // namespace app
