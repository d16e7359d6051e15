// The root clip's own timeline: display set-up and lifecycle on frame 1, then the main screen's
// controls come to life one after another as the start-up frames play, until frame 203.
#include "app/startup.h"
#include "app/app_contract.h"
#include "course/course_contract.h"

#include "app/line_repeats.h"
#include "app/main_screen_folds.h"
#include "app/shortcuts.h"

namespace app {

namespace {

using timeline::Stage;

// The lifecycle handlers act on a child `soundbackground` holding two looping clips, when the
// content has one; without it they do nothing.
void onDeactivate(Stage& stage, int) {
  if (!stage.find(kBackgroundDown)) return;
  stage.at(kBackgroundDown).stop();
  stage.at(kBackgroundUp).stop();
}

void onActivate(Stage& stage, int) {
  if (!stage.find(kBackgroundDown)) return;
  stage.at(kBackgroundDown).play();
  stage.at(kBackgroundUp).play();
}

// The hardware back key would close the app or send it to the background.
void onKeyDown(Stage&, timeline::KeyEvent& event, int) {
  if (event.key == "back") event.cancelDefault();
}

void rootFrameOne(MainControls& controls, TextControls& text) {
  Stage& stage = controls.course.stage;
  platform::Platform& device = controls.course.platform;
  device.setInteractiveFullScreen();
  stage.onDeactivate(timeline::LifecycleHandler(&onDeactivate, stage));
  stage.onActivate(timeline::LifecycleHandler(&onActivate, stage));
  device.keepAwake();
  device.alignTopLeft();
  device.scaleExactFit();
  stage.onKeyDown(timeline::KeyHandler(&onKeyDown, stage));
  wireShortcuts(controls.course);
  // The pacing selector and its arrows stay hidden until the clock shows them.
  stage.at(kPaceForward).setVisible(false);
  stage.at(kPaceBack).setVisible(false);
  stage.at(course::kPacing).setVisible(false);
  wireFrameOneControls(controls);
  wireMainScreenFolds(controls.course);
  wireSwatches(text);
  for (const char* swatch : {"orangecolor", "witecolor", "bluecolor"})
    stage.at(swatch).setVisible(false);
  wireColourButton(text);
  wireLineRepeatControls(controls.course);
}

}  // namespace

void installStartup(MainControls& controls, TextControls& text) {
  auto& cues = controls.course.stage.cues();
  MainControls* m = &controls;
  TextControls* t = &text;
  cues.add("/", kWiringFrame, [m, t](timeline::Clip&) { rootFrameOne(*m, *t); });
  cues.add("/", kQuizControlFrame, [m](timeline::Clip&) { wireQuizControl(*m); });
  cues.add("/", kTextSwitchFrame, [t](timeline::Clip&) { wireTextSwitch(*t); });
  cues.add("/", kVocabularyControlFrame, [m](timeline::Clip&) { wireVocabularyControl(*m); });
  cues.add("/", kRecordControlFrame, [m](timeline::Clip&) { wireRecordControl(*m); });
  cues.add("/", kPacingArrowsFrame, [m](timeline::Clip&) { wirePacingArrows(*m); });
  cues.add("/", kOpeningEndFrame, [m](timeline::Clip& root) {
    root.stop();
    wireWebsiteLink(*m);
  });
}

}  // namespace app
