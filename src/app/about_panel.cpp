// The about panel: closed on frame 1, open on frame 17, closing after it back round to 1.
#include "app/about_panel.h"
#include "app/app_contract.h"

#include "course/shared_steps.h"

namespace app {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// The panel already shows frame 17, so the go-to only sets it playing on through its closing
// frames; the cue of frame 1 then stops it.
void onClose(course::Course& c, const PointerEvent&, int) {
  c.stage.at(kAboutPanel).gotoAndPlay(kAboutOpenFrame);
}

}  // namespace

void installAboutPanel(course::Course& course) {
  auto& cues = course.stage.cues();
  cues.add(kAboutPanel, 1, [](timeline::Clip& self) { self.stop(); });
  cues.add(kAboutPanel, kAboutOpenFrame, [&course](timeline::Clip& self) {
    timeline::Clip& close = course.stage.at(kAboutClose);
    close.setHandCursor(true);
    course::playOnUnderThePointer(close, course, PointerEventType::MouseOut);
    close.on(PointerEventType::Click, PointerHandler(&onClose, course));
    self.stop();
  });
}

}  // namespace app
