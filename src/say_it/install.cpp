#include <string>

#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/samples_replay.h"
#include "course/shared_steps.h"
#include "say_it/say_it.h"
#include "say_it/say_it_contract.h"
#include "say_it/try_picture.h"
#include "speaking/marked_words.h"
#include "speaking/speaking_tries.h"

namespace say_it {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// A try: the model line heard, the learner recorded; then the model again and the try after it.
enum class Phase { Resting, Hearing, Recording, ReplayingModel, ReplayingTry };

struct Practice {
  course::Course& course;
  speaking::SpeakingTries tries;
  Phase phase = Phase::Resting;
  int line = 0;
  int ticksLeft = 0;  // of the model line while it is heard
  double lineSeconds = 0;
  course::SamplesReplay replay;
  explicit Practice(course::Course& c)
      : course(c),
        tries(c.platform.microphone(), COURSE_RECOGNISER_MODEL_DIR),
        replay(c, "the replay of a try") {}
};

const course::Line* lineOnScreen(const course::Course& c) {
  return course::lineOnFrame(c.stage.at(course::kScript).currentFrame());
}

void rest(Practice& p) {
  p.replay.stop();
  p.phase = Phase::Resting;
  p.course.stage.at(kClock).stop();
  p.course.stage.at(kLabel).gotoAndStop(kLabelAtRest);
}

void showCard(Practice& p, const std::string& title, const std::string& heard,
              const std::string& unclear) {
  timeline::Stage& stage = p.course.stage;
  stage.at(kCardTitle).setText(title);
  stage.at(kCardHeard).setText(heard);
  stage.at(kCardUnclear).setText(unclear);
  for (const char* plot : {kCardModelWave, kCardTryWave, kCardModelPitch, kCardTryPitch})
    stage.at(plot).setPlotValues({});
  stage.at(kCard).setVisible(true);
}

// The try's words, heard and unclear apart, each list in its own colour and named in words.
void showMarks(Practice& p) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  if (!tried) return;
  const speaking::MarkedWords marked = speaking::markedWordsOf(*tried);
  const std::string title =
      "Say it · line " + std::to_string(p.line) + ": the words that came through";
  showCard(p, title, marked.heard, marked.unclear);
  if (!p.tries.alignerError().empty())
    p.course.platform.debugLog("say it: " + p.tries.alignerError());
  if (const course::Line* line = course::lineOnFrame(p.line))
    pictureTheTry(p.course, *line, *tried);
}

void replayTheTry(Practice& p) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  p.replay.play(tried ? tried->samples : std::vector<float>{}, [&p] { rest(p); });
  p.phase = Phase::ReplayingTry;
}

void hearTheLine(Practice& p, const course::Line& line);

// The marks show; the model speaks the line again and the try follows it.
void finishTheTry(Practice& p) {
  p.tries.finish();
  showMarks(p);
  rest(p);
  if (const course::Line* line = lineOnScreen(p.course); line && p.tries.lastTry(p.line)) {
    hearTheLine(p, *line);
    p.phase = Phase::ReplayingModel;
    p.course.stage.at(kLabel).gotoAndStop(kLabelAtRest);
  }
}

// As Repeat does, then the try waits for the line's end.
void hearTheLine(Practice& p, const course::Line& line) {
  course::Course& c = p.course;
  auto start = c.stage.at(line.track).def().frameOfLabel(line.segmentLabel);
  int end = start ? c.tracks().endAfter(line.track, *start) : 0;
  course::speakTheLineAgain(c, line.track, line.segmentLabel);
  p.line = line.number;
  p.ticksLeft = start ? end - *start : 0;
  p.lineSeconds = p.ticksLeft / c.content.framesPerSecond;
  p.phase = Phase::Hearing;
  c.stage.at(kLabel).gotoAndStop(kLabelHearing);
  c.stage.at(kClock).play();
}

void onSayIt(Practice& p, const PointerEvent&, int) {
  if (p.phase == Phase::Recording) {
    finishTheTry(p);
    return;
  }
  if (p.phase == Phase::Hearing) return;
  rest(p);  // a replay gives way to a new try
  if (const course::Line* line = lineOnScreen(p.course)) hearTheLine(p, *line);
}

void openTheMicrophone(Practice& p) {
  // Under automatic pacing the line's end started the pause: the learner speaks in its place.
  course::resetThePauseClip(p.course.stage);
  if (!p.tries.start(p.line, p.course.lessonTexts().words(p.line), p.lineSeconds)) {
    showCard(p, "Say it", "No microphone can be used.", "");
    rest(p);
    return;
  }
  p.phase = Phase::Recording;
  p.course.stage.at(kLabel).gotoAndStop(kLabelRecording);
}

void onClockTick(Practice& p) {
  const course::Line* line = lineOnScreen(p.course);
  if (p.phase == Phase::Resting) {
    p.course.stage.at(kClock).stop();
  } else if (!line || line->number != p.line) {
    p.tries.drop();  // the learner moved on
    rest(p);
  } else if (p.phase == Phase::Hearing) {
    if (--p.ticksLeft <= 0) openTheMicrophone(p);
  } else if (p.phase == Phase::ReplayingModel) {
    if (--p.ticksLeft <= 0) replayTheTry(p);
  } else if (p.phase == Phase::Recording && !p.tries.recording()) {
    finishTheTry(p);  // its time ran out
  }
}

// Whatever stops or moves the tracks ends a try and releases the microphone.
void onTracksMoved(Practice& p, int) {
  if (p.phase == Phase::Resting) return;
  p.tries.drop();
  rest(p);
}

void onCardTapped(Practice& p, const PointerEvent&, int) {
  p.course.stage.at(kCard).setVisible(false);
}

}  // namespace

void install(course::Course& course) {
  Practice& practice = course.keep<Practice>(course);
  course.extraVoices.add(course::ExtraVoices::Silencer(&onTracksMoved, practice));
  auto& cues = course.stage.cues();
  cues.add(kControl, 1, [&practice](timeline::Clip& self) {
    self.setHandCursor(true);
    self.on(PointerEventType::Click, PointerHandler(&onSayIt, practice));
  });
  cues.add(kCard, 1, [&practice](timeline::Clip& self) {
    self.setHandCursor(true);
    self.on(PointerEventType::Click, PointerHandler(&onCardTapped, practice));
  });
  for (int frame = 1; frame <= kClockFrames; ++frame)
    cues.add(kClock, frame, [&practice](timeline::Clip&) { onClockTick(practice); });
}

}  // namespace say_it
