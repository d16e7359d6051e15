// The six slide shows. A slide clip moves only by single steps; every slide it enters sends its
// narration to that slide's own passage, and the narration's step cues move the slides on.
#include <array>
#include <string>

#include "grammar/grammar.h"
#include "grammar/grammar_clips.h"

namespace grammar {

namespace {

struct SlideShow {
  int frames;                   // frame 1 the start frame, 2 to frames the slides
  const char* narration;        // in grammar/Gsoundg
  int previousRegisteredAgain;  // a later slide that wires the previous control once more, or 0
  bool nextRegisteredAgain;     // the third slide wires the next control once more
};

// Topic N is row N - 1. Every topic makes its previous control live on its third slide; topic 2
// also on its last, which then adds nothing.
constexpr std::array<SlideShow, 6> kShows = {{
    {kSlideFrames[0], "l1", 0, false},
    {kSlideFrames[1], "l2", 7, false},
    {kSlideFrames[2], "l3", 0, false},
    {kSlideFrames[3], "l4p1", 0, false},
    {kSlideFrames[4], "l5", 0, false},
    {kSlideFrames[5], "l6", 0, true},
}};

// The start control steps the slide clip that holds it.
void onStart(course::Course&, const PointerEvent& e, int) {
  e.currentTarget->parent()->nextFrame();
}

void onNext(course::Course& c, const PointerEvent&, int topic) {
  c.stage.at(slidesPath(topic)).nextFrame();
}

void onPrevious(course::Course& c, const PointerEvent&, int topic) {
  c.stage.at(slidesPath(topic)).prevFrame();
}

void startFrame(course::Course& c, Clip& slides, int topic) {
  slides.stop();
  c.stage.at(slidePart(topic, kStartControl))
      .on(PointerEventType::Click, PointerHandler(&onStart, c, topic));
}

void firstSlide(course::Course& c, Clip& slides, int topic) {
  slides.stop();
  c.stage.at(slidePart(topic, kNextControl))
      .on(PointerEventType::Click, PointerHandler(&onNext, c, topic));
  c.stage.at(narrationPath(kShows[topic - 1].narration)).gotoAndPlay(2);
}

// Slide f (3 or later) speaks passage f - 2.
void laterSlide(course::Course& c, int topic, int f) {
  const SlideShow& show = kShows[topic - 1];
  timeline::Stage& stage = c.stage;
  if (f == 3 || f == show.previousRegisteredAgain) {
    stage.at(slidePart(topic, kPreviousControl))
        .on(PointerEventType::Click, PointerHandler(&onPrevious, c, topic));
  }
  if (f == 3 && show.nextRegisteredAgain) {
    stage.at(slidePart(topic, kNextControl))
        .on(PointerEventType::Click, PointerHandler(&onNext, c, topic));
  }
  stage.at(narrationPath(show.narration)).gotoAndPlay(passageLabel(f));
}

}  // namespace

void installSlideShows(course::Course& course) {
  auto& cues = course.stage.cues();
  for (int topic = 1; topic <= 6; ++topic) {
    const std::string path = slidesPath(topic);
    cues.add(path, 1, [&course, topic](Clip& self) { startFrame(course, self, topic); });
    cues.add(path, 2, [&course, topic](Clip& self) { firstSlide(course, self, topic); });
    for (int f = 3; f <= kShows[topic - 1].frames; ++f) {
      cues.add(path, f, [&course, topic, f](Clip&) { laterSlide(course, topic, f); });
    }
  }
}

}  // namespace grammar
