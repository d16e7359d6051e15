// The six stages: panels that their tabs open and close. Opening silences the narration;
// closing silences it again and sends the stage's slide show back to its start.
#include <array>

#include "grammar/grammar.h"
#include "grammar/grammar_clips.h"

namespace grammar {

namespace {

constexpr int kOpening = 2;  // "g1"
constexpr int kOpen = 11;

// Stage N is row N - 1: the frame of its closing run that resets the narration and the slides.
constexpr std::array<int, 6> kResetFrames = {13, 12, 12, 13, 12, 12};

void resetOnClosing(course::Course& c, int topic) {
  resetAllNarration(c.stage);
  c.stage.at(slidesPath(topic)).gotoAndStop(1);
}

}  // namespace

void installStages(course::Course& course) {
  auto& cues = course.stage.cues();
  for (int topic = 1; topic <= 6; ++topic) {
    const std::string path = stagePath(topic);
    // Closed at rest; the closing run also wraps back to here.
    cues.add(path, 1, [](Clip& self) { self.stop(); });
    cues.add(path, kOpening, [&course](Clip&) { resetAllNarration(course.stage); });
    cues.add(path, kOpen, [](Clip& self) { self.stop(); });
    cues.add(path, kResetFrames[topic - 1],
             [&course, topic](Clip&) { resetOnClosing(course, topic); });
  }
}

}  // namespace grammar
