// The exit holder and its control `exitg`, which silences the narration and closes the whole
// grammar area at once.
#include "course/shared_steps.h"
#include "grammar/grammar.h"
#include "grammar/grammar_clips.h"

namespace grammar {

namespace {

constexpr const char* kHolder = kExitHolder;

constexpr int kExitLive = 43;
constexpr int kHolderRest = 52;

// No stage plays its closing frames: the menu's frame 1 discards them all.
void onExit(course::Course& c, const PointerEvent&, int) {
  resetAllNarration(c.stage);
  c.stage.at(kBackdrop).gotoAndPlay(2);
  c.stage.at(kMenu).gotoAndStop(1);
}

void wireExit(course::Course& c) {
  Clip& exit = c.stage.at(kExit);
  exit.setHandCursor(true);
  course::playOnUnderThePointer(exit, c, PointerEventType::MouseOut);
  exit.on(PointerEventType::Click, PointerHandler(&onExit, c));
  c.stage.at(kBackdrop).gotoAndStop(2);
}

}  // namespace

void installExit(course::Course& course) {
  auto& cues = course.stage.cues();
  cues.add(kHolder, kExitLive, [&course](Clip&) { wireExit(course); });
  cues.add(kHolder, kHolderRest, [](Clip& self) { self.stop(); });
}

}  // namespace grammar
