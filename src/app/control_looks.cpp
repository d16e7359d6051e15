/*
 * Shows or hides the marks on the main screen's controls to match the clips. One callback, run
 * when the stage settles, reads the script, the voices and the pause clip afresh. Nothing is
 * remembered between runs, so it does not matter what changed the state.
 */
#include "app/control_looks.h"
#include "app/app_contract.h"
#include "course/course_contract.h"

#include "app/text_controls.h"
#include "course/shared_steps.h"

namespace app {

namespace {

using timeline::Clip;
using timeline::Stage;

// A mark that the content may leave out: the look then simply says nothing.
void showMark(Stage& stage, const std::string& path, bool shown) {
  Clip* mark = stage.find(path);
  if (mark && mark->visible() != shown) mark->setVisible(shown);
}

bool aLineSpeaks(const MainControls& m) {
  for (const char* track : course::kTrackPaths) {
    const Clip* clip = m.course.stage.find(track);
    if (clip && Stage::soundHeard(*clip)) return true;
  }
  // The slowed voice comes from the platform and not from a track clip, so it is asked separately.
  return m.course.platform.slowedSpeech().speaking();
}

void followTheState(MainControls& m) {
  Stage& stage = m.course.stage;
  const Clip* text = stage.find(course::kScript);
  if (!text) return;
  showMark(stage, kTextShownMark, text->visible());
  showMark(stage, kTextHiddenMark, !text->visible());
  for (const SwatchTint& s : swatchTints())
    showMark(stage, chosenMarkOf(s.swatch), text->tint() == s.tint);

  bool speaking = aLineSpeaks(m);
  const course::Line* line = course::lineOnFrame(text->currentFrame());
  showMark(stage, kSpeakingMark, speaking);
  // A speaking line is not halted, and a frame that belongs to no line gives null; both hide the
  // mark.
  showMark(stage, kHaltedMark, !speaking && line && standsInsideItsLine(m, *line));

  const Clip* pause = stage.find(course::kPauseClip);
  showMark(stage, kCountingMark, pause && pause->playing());
}

}  // namespace

void installControlLooks(MainControls& controls) {
  MainControls* m = &controls;
  controls.course.stage.onSettled([m] { followTheState(*m); });
}

}  // namespace app
