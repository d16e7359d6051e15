// Keys of the main screen. Each one clicks the control it stands for, so a key does exactly what
// the control does and nothing before the control is wired. Escape clicks the open panel's own
// close control and Enter checks the quiz's answer; while a panel other than the transcript is
// open no other key acts. Tab moves the focus, and Enter and Space click a focused control.
#include "app/shortcuts.h"
#include "course/course_contract.h"

#include <array>
#include <string>
#include <string_view>

#include "app/keyboard_focus.h"
#include "course/shared_steps.h"

namespace app {

namespace {

using timeline::Clip;
using timeline::Stage;

struct KeyControl {
  const char* key;
  const char* control;
};

constexpr std::array<KeyControl, 15> kKeyControls = {{
    {"left", "prevb"},
    {"right", "nextb"},
    {"r", "repeatb"},
    {"s", "slowb"},
    {"t", "transcriptb"},
    {"1", "lessons/lesson1"},
    {"2", "lessons/lesson2"},
    {"3", "lessons/lesson3"},
    {"4", "lessons/lesson4"},
    {"5", "lessons/lesson5"},
    {"6", "lessons/lesson6"},
    {"7", "lessons/lesson7"},
    {"8", "lessons/lesson8"},
    {"9", "lessons/lesson9"},
    {"0", "lessons/lesson10"},
}};

// A panel and its close control, topmost first: Escape closes the one on top.
struct PanelClose {
  const char* panel;
  const char* closeControl;
  bool holdsKeys;  // the other keys wait while it is open (the transcript lets them act)
};

constexpr std::array<PanelClose, 6> kPanels = {{
    {"aboutt", "aboutt/exitt3", true},
    {"transcript", "transcript/closet", false},
    {"Recordd", "Recordd/exitt2", true},
    {"quizehome", "quizehome/exitt3", true},
    {"grammar/grammer", "grammar/grammer/exitholder/exitg", true},
    {course::kVocabularyPanel, "voc/exitt", true},
}};

// A click as the learner's pointer would give it: only on a control that shows.
bool clickIfShown(Stage& stage, const char* path) {
  Clip* clip = stage.find(path);
  if (!clip || !stage.shownOnScreen(*clip)) return false;
  stage.click(*clip);
  return true;
}

// A panel stands open when it rests (it does not play through its opening or closing frames)
// with its close control on screen and wired.
const PanelClose* openPanel(Stage& stage) {
  for (const PanelClose& p : kPanels) {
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
  Clip* questions = stage.find("quizehome/levelqiz");
  if (!questions) return;
  const std::string check = "quizehome/levelqiz/s" + std::to_string(questions->currentFrame());
  clickIfShown(stage, check.c_str());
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
    if (event.key == "enter" && std::string_view(panel->panel) == "quizehome") {
      checkTheQuestionOnShow(stage);
      return;
    }
    if (panel->holdsKeys) return;
  }
  if (event.key == "space") {
    clickIfShown(stage, lineSpeaks(c) ? "puseb" : "playb");
    return;
  }
  for (const KeyControl& k : kKeyControls) {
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

void wireShortcuts(course::Course& course) {
  course.stage.onKeyDown(timeline::KeyHandler(&onKey, course));
  wireKeyboardFocus(course);
}

}  // namespace app
