// The pause clip counts a pause in ticks: from the label an end cue sends it to, it plays on to
// the next stop frame, which stops it and plays the script on to the next line.
#include "conversation/conversation.h"
#include "course/course_contract.h"
#include "course/shared_steps.h"

namespace conversation {

void installPacing(course::Course& course) {
  timeline::Stage& stage = course.stage;
  stage.cues().add(course::kPauseClip, 1, [](timeline::Clip& self) { self.stop(); });
  for (int stopFrame : {25, 97, 215, 385}) {
    stage.cues().add(course::kPauseClip, stopFrame, [&stage](timeline::Clip& self) {
      self.stop();
      stage.at(course::kScript).play();
    });
  }
}

}  // namespace conversation
