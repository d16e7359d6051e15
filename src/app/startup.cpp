// The root clip's own timeline: display set-up and lifecycle on frame 1, then the main screen's
// controls come to life one after another as the start-up frames play, until frame 203.
#include "app/startup.h"

#include "app/line_repeats.h"
#include "app/shortcuts.h"

namespace app {

namespace {

using timeline::Stage;

// The lifecycle handlers expect a child `soundbackground` holding two looping clips; content
// without one makes these handlers end at their first step.
void onDeactivate(Stage& stage, int) {
  stage.at("soundbackground/soundown").stop();
  stage.at("soundbackground/soundup").stop();
}

void onActivate(Stage& stage, int) {
  stage.at("soundbackground/soundown").play();
  stage.at("soundbackground/soundup").play();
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
  stage.at("movieClip_5").setVisible(false);
  stage.at("movieClip_6").setVisible(false);
  stage.at("timerr").setVisible(false);
  wireFrameOneControls(controls);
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
  cues.add("/", 1, [m, t](timeline::Clip&) { rootFrameOne(*m, *t); });
  cues.add("/", 4, [m](timeline::Clip&) { wireQuizControl(*m); });
  cues.add("/", 12, [t](timeline::Clip&) { wireTextSwitch(*t); });
  cues.add("/", 37, [m](timeline::Clip&) { wireVocabularyControl(*m); });
  cues.add("/", 43, [m](timeline::Clip&) { wireRecordControl(*m); });
  cues.add("/", 83, [m](timeline::Clip&) { wirePacingArrows(*m); });
  cues.add("/", 203, [m](timeline::Clip& root) {
    root.stop();
    wireWebsiteLink(*m);
  });
}

}  // namespace app
