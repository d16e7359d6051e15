#include <optional>
#include <string>

#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/samples_replay.h"
#include "course/shared_steps.h"
#include "say_it/say_it.h"
#include "say_it/say_it_contract.h"
#include "say_it/try_picture.h"
#include "say_it/word_sounds.h"
#include "speaking/marked_words.h"
#include "speaking/speaking_tries.h"

namespace say_it {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// A try: the model line heard, the learner recorded, its words found away from the ticks; then
// the model again and the try after it.
enum class Phase { Resting, Hearing, Recording, Marking, ReplayingModel, ReplayingTry };

struct Practice {
  course::Course& course;
  speaking::SpeakingTries tries;
  Phase phase = Phase::Resting;
  int line = 0;
  int ticksLeft = 0;  // of the model line while it is heard
  double lineSeconds = 0;
  course::SamplesReplay replay;
  size_t word = 0;  // of the last try, chosen to be heard on its own
  std::optional<content::WordTimesTable> wordTimes;  // read at the first word heard
  std::string wordTimesError;
  explicit Practice(course::Course& c)
      : course(c),
        tries(c.platform.microphone(), COURSE_RECOGNISER_MODEL_DIR, &c.platform.backgroundJobs()),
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

void showTheWordRow(Practice& p, bool shown) {
  for (const char* control : {kCardWord, kCardWordBefore, kCardWordAfter, kCardWordSaid})
    p.course.stage.at(control).setVisible(shown);
}

void showCard(Practice& p, const std::string& title, const std::string& heard,
              const std::string& unclear) {
  timeline::Stage& stage = p.course.stage;
  stage.at(kCardTitle).setText(title);
  stage.at(kCardHeard).setText(heard);
  stage.at(kCardUnclear).setText(unclear);
  for (const char* plot : {kCardModelWave, kCardTryWave, kCardModelPitch, kCardTryPitch})
    stage.at(plot).setPlotValues({});
  showTheWordRow(p, false);
  stage.at(kCard).setVisible(true);
}

std::string cardTitle(const Practice& p) {
  return "Say it · line " + std::to_string(p.line);
}

// The word chosen, named on its control with whether it came through: in words, not colour.
void showTheWord(Practice& p, const std::string& said) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  if (!tried || tried->words.empty()) {
    showTheWordRow(p, false);
    return;
  }
  p.word = std::min(p.word, tried->words.size() - 1);
  const bool heard = p.word < tried->marks.size() && tried->marks[p.word].heard;
  p.course.stage.at(kCardWordLabel)
      .setText("Hear \u201c" + tried->words[p.word].shown + "\u201d" +
               (heard ? " \u00b7 heard" : " \u00b7 unclear"));
  p.course.stage.at(kCardWordSaid).setText(said);
  showTheWordRow(p, true);
}

// The try's words, heard and unclear apart, each list in its own colour and named in words.
void showMarks(Practice& p) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  if (!tried) return;
  const speaking::MarkedWords marked = speaking::markedWordsOf(*tried);
  const std::string title = cardTitle(p) + ": the words that came through";
  showCard(p, title, marked.heard, marked.unclear);
  // The first word that did not come through is the one a learner will want to hear first.
  p.word = 0;
  while (p.word < tried->marks.size() && tried->marks[p.word].heard)
    ++p.word;
  if (p.word >= tried->words.size()) p.word = 0;
  showTheWord(p, "Tap the word to hear the model say it, then your try.");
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
void showTheMarksAndReplay(Practice& p) {
  showMarks(p);
  rest(p);
  if (const course::Line* line = lineOnScreen(p.course); line && p.tries.lastTry(p.line)) {
    hearTheLine(p, *line);
    p.phase = Phase::ReplayingModel;
    p.course.stage.at(kLabel).gotoAndStop(kLabelAtRest);
  }
}

// The microphone closes at once; the words are found on a job of their own, and the card says so
// until they are. The clock runs on meanwhile, to see the learner move on.
void finishTheTry(Practice& p) {
  p.tries.finish();
  if (!p.tries.marking()) {
    showTheMarksAndReplay(p);
    return;
  }
  p.phase = Phase::Marking;
  p.course.stage.at(kLabel).gotoAndStop(kLabelAtRest);
  showCard(p, cardTitle(p), "Listening…", "");
}

void onTryMarked(Practice& p, int line) {
  // A try that ran out by itself is marked before the clock has seen it end.
  const bool waiting =
      p.phase == Phase::Marking || (p.phase == Phase::Recording && !p.tries.recording());
  if (waiting && line == p.line) showTheMarksAndReplay(p);
}

// The learner moved on: the try goes, and a card still waiting for its words with it.
void dropTheTry(Practice& p) {
  if (p.phase == Phase::Marking) p.course.stage.at(kCard).setVisible(false);
  p.tries.drop();
  rest(p);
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
  if (p.phase == Phase::Hearing || p.phase == Phase::Marking) return;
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
    dropTheTry(p);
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
  dropTheTry(p);
}

// A tap on the card itself puts it away; one on its word controls does not.
void onCardTapped(Practice& p, const PointerEvent& e, int) {
  if (e.target != e.currentTarget) return;
  p.course.stage.at(kCard).setVisible(false);
}

const content::WordTimesTable* wordTimes(Practice& p) {
  if (!p.wordTimes && p.wordTimesError.empty()) {
    try {
      p.wordTimes = content::readWordTimesTable(p.course.content, course::kLineCount);
    } catch (const std::exception& e) {
      p.wordTimesError = e.what();
      p.course.platform.debugLog("say it: " + p.wordTimesError);
    }
  }
  return p.wordTimes ? &*p.wordTimes : nullptr;
}

// The word chosen, the model's and then the try's; a word the aligner did not place in the try
// is heard from the model alone, and the card says so.
void onWordTapped(Practice& p, const PointerEvent&, int) {
  if (p.phase == Phase::Hearing || p.phase == Phase::Recording || p.phase == Phase::Marking) return;
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  const course::Line* line = course::lineOnFrame(p.line);
  if (!tried || !line || p.word >= tried->words.size()) return;
  // The model line said again before the try gives way to the word.
  if (p.phase == Phase::ReplayingModel) p.course.stage.at(line->track).stop();
  rest(p);
  static const content::WordTimesTable none;
  const content::WordTimesTable* times = wordTimes(p);
  WordSounds sounds = wordSoundsOf(p.course, *line, times ? *times : none, *tried, p.word);
  const std::string word = "\u201c" + tried->words[p.word].shown + "\u201d";
  std::string said;
  if (sounds.model && sounds.tried) {
    said = word + ": the model, then your try.";
  } else if (sounds.model) {
    said = word + " is not in your try: the model alone.";
  } else if (sounds.tried) {
    said = word + ": your try (the model's word cannot be found).";
  } else {
    said = word + ": neither the model's nor your try's can be found.";
  }
  showTheWord(p, said);
  if (!sounds.samples.empty()) p.replay.play(std::move(sounds.samples), [&p] { rest(p); });
}

void onWordStepped(Practice& p, const PointerEvent&, int step) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  if (!tried || tried->words.empty()) return;
  const size_t count = tried->words.size();
  p.word = step < 0 ? (p.word + count - 1) % count : (p.word + 1) % count;
  showTheWord(p, "");
}

}  // namespace

void install(course::Course& course) {
  Practice& practice = course.keep<Practice>(course);
  practice.tries.onMarked([&practice](int line) {
    practice.course.stage.guarded([&] { onTryMarked(practice, line); }, "the marks of a try");
  });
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
  cues.add(kCardWord, 1, [&practice](timeline::Clip& self) {
    self.setHandCursor(true);
    self.on(PointerEventType::Click, PointerHandler(&onWordTapped, practice));
  });
  for (auto [control, step] : {std::pair{kCardWordBefore, -1}, std::pair{kCardWordAfter, 1}}) {
    cues.add(control, 1, [&practice, step](timeline::Clip& self) {
      self.setHandCursor(true);
      self.on(PointerEventType::Click, PointerHandler(&onWordStepped, practice, step));
    });
  }
  for (int frame = 1; frame <= kClockFrames; ++frame)
    cues.add(kClock, frame, [&practice](timeline::Clip&) { onClockTick(practice); });
}

}  // namespace say_it
