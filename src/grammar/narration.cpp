// The narration clips: each rests silent on frame 1, moves its topic's slides on at its step
// cues and stops at its end frame.
#include "grammar/grammar.h"
#include "grammar/grammar_clips.h"

namespace grammar {

void installNarration(course::Course& course) {
  timeline::Stage& stage = course.stage;
  auto& cues = stage.cues();
  for (const Narration& n : kNarrations) {
    const std::string path = narrationPath(n.clip);
    cues.addStop(path, 1);
    const std::string slides = slidesPath(n.topic);
    for (int frame : n.stepCues) {
      cues.add(path, frame, [&stage, slides](timeline::Clip&) { stage.at(slides).nextFrame(); });
    }
    cues.addStop(path, n.endFrame);
  }
}

}  // namespace grammar
