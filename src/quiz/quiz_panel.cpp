// The quiz panel rests on frame 2 (frame 1 is passed once as it comes into being), opens over
// frames 3 to 14, stands open on 15 and closes from 17 on, wrapping round to rest again.
#include "quiz/quiz_panel.h"
#include "quiz/quiz_contract.h"

#include "course/shared_steps.h"
#include "quiz/question_clip.h"

namespace quiz {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;


// From the open frame the panel plays its closing frames, wraps to frame 1 and rests on 2.
void onClose(course::Course& c, const PointerEvent&, int) {
  c.stage.at(kPanel).gotoAndPlay(kClosingFrame);
}

void openFrame(course::Course& c, timeline::Clip& panel) {
  timeline::Clip& close = c.stage.at(kClose);
  close.setHandCursor(true);
  course::playOnUnderThePointer(close, c, PointerEventType::MouseOut);
  close.on(PointerEventType::Click, PointerHandler(&onClose, c));
  panel.stop();
  focusTheQuestionOnShow(c.stage);
}

}  // namespace

void installPanel(course::Course& course) {
  auto& cues = course.stage.cues();
  cues.add(kPanel, kRestFrame, [](timeline::Clip& panel) { panel.stop(); });
  cues.add(kPanel, kOpenFrame, [&course](timeline::Clip& panel) { openFrame(course, panel); });
}

}  // namespace quiz
