#include <string>

#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/shared_steps.h"
#include "say_it/say_it.h"
#include "say_it/say_it_contract.h"
#include "say_it/try_picture.h"
#include "speaking/speaking_tries.h"

namespace say_it {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// A try: the model line heard, the learner recorded, its words found away from the ticks; then
// the model again and the try after it.
enum class Phase { Resting, Hearing, Recording, Marking, ReplayingModel, ReplayingTry };

// Frames of the try handed to the output per sample-data request, at most.
constexpr int kFramesPerRequest = 8192;

struct Practice {
  course::Course& course;
  speaking::SpeakingTries tries;
  Phase phase = Phase::Resting;
  int line = 0;
  int ticksLeft = 0;  // of the model line while it is heard
  double lineSeconds = 0;
  platform::DynamicSound* trySound = nullptr;  // made at the first replay, kept by the platform
  platform::SoundChannel* tryChannel = nullptr;
  size_t replayed = 0;  // samples of the try handed out
  explicit Practice(course::Course& c)
      : course(c),
        tries(c.platform.microphone(), COURSE_RECOGNISER_MODEL_DIR, &c.platform.backgroundJobs()) {}
};

const course::Line* lineOnScreen(const course::Course& c) {
  return course::lineOnFrame(c.stage.at(course::kScript).currentFrame());
}

void onTryReplayed(Practice& p, int);
void replayRequest(Practice& p, platform::SampleDataRequest& request, int);

platform::DynamicSound::SampleDataHandler replayHandler(Practice& p) {
  return course::runOnTheStage(p.course.stage,
                               platform::DynamicSound::SampleDataHandler(&replayRequest, p),
                               "the replay of a try");
}
platform::SoundChannel::CompleteHandler replayedHandler(Practice& p) {
  return course::runOnTheStage(p.course.stage,
                               platform::SoundChannel::CompleteHandler(&onTryReplayed, p),
                               "the end of a try's replay");
}

void stopTheReplay(Practice& p) {
  if (p.trySound) p.trySound->removeSampleDataHandler(replayHandler(p));
  if (!p.tryChannel) return;
  p.tryChannel->stop();
  p.tryChannel->removeCompleteHandler(replayedHandler(p));
  p.tryChannel = nullptr;
}

void rest(Practice& p) {
  stopTheReplay(p);
  p.phase = Phase::Resting;
  p.course.stage.at(kClock).stop();
  p.course.stage.at(kLabel).gotoAndStop(kLabelAtRest);
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words)
    out += (out.empty() ? "" : ", ") + w;
  return out;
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

std::string cardTitle(const Practice& p) {
  return "Say it · line " + std::to_string(p.line);
}

// The try's words, heard and unclear apart, each list in its own colour and named in words.
void showMarks(Practice& p) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  if (!tried) return;
  std::vector<std::string> heard, unclear;
  for (size_t i = 0; i < tried->words.size(); ++i)
    (tried->marks[i].heard ? heard : unclear).push_back(tried->words[i].shown);
  // Heard or unclear, never a score: the recogniser's confidences are not a grade.
  const std::string title = cardTitle(p) + ": the words that came through";
  showCard(p, title, heard.empty() ? "Heard: none yet" : "Heard: " + joined(heard),
           unclear.empty() ? "Unclear: none" : "Unclear: " + joined(unclear));
  if (!p.tries.alignerError().empty())
    p.course.platform.debugLog("say it: " + p.tries.alignerError());
  if (const course::Line* line = course::lineOnFrame(p.line))
    pictureTheTry(p.course, *line, *tried);
}

// Each sample of the try goes out on both channels; once it is spent the answer is empty and
// the output reports the end after playing what it was given.
void replayRequest(Practice& p, platform::SampleDataRequest& request, int) {
  const speaking::LineTry* tried = p.tries.lastTry(p.line);
  if (!tried) return;
  for (int frames = 0; frames < kFramesPerRequest && p.replayed < tried->samples.size(); ++frames) {
    float sample = tried->samples[p.replayed++];
    request.data.push_back(sample);
    request.data.push_back(sample);
  }
}

void onTryReplayed(Practice& p, int) {
  rest(p);
}

void replayTheTry(Practice& p) {
  if (!p.trySound) p.trySound = &p.course.platform.newDynamicSound();
  p.replayed = 0;
  p.trySound->addSampleDataHandler(replayHandler(p));
  p.tryChannel = &p.trySound->play();
  p.tryChannel->addCompleteHandler(replayedHandler(p));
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

void onCardTapped(Practice& p, const PointerEvent&, int) {
  p.course.stage.at(kCard).setVisible(false);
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
  for (int frame = 1; frame <= kClockFrames; ++frame)
    cues.add(kClock, frame, [&practice](timeline::Clip&) { onClockTick(practice); });
}

}  // namespace say_it
