#include <string>
#include <vector>

#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/samples_replay.h"
#include "course/shared_steps.h"
#include "course/track_paths.h"
#include "role_play/lesson_parts.h"
#include "role_play/role_play.h"
#include "role_play/role_play_contract.h"
#include "speaking/marked_words.h"
#include "speaking/speaking_tries.h"

namespace role_play {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// A turn may run this much longer than the line it stands for.
constexpr double kTurnExtraSeconds = 1;

struct RolePlay {
  course::Course& course;
  speaking::SpeakingTries turns;
  int lesson = 0;    // of the part taken; 0 while none is
  std::string part;  // the speaker the learner stands in for
  int turnLine = 0;  // the line whose turn was last started, while it is on screen
  // The line under way when the part was taken plays on as it began, heard and with no turn.
  int lineUnderWay = 0;
  bool silenced = false;  // the voices were silenced since the state was last followed
  // The lesson's last line was heard with the part taken: the lesson can be heard back.
  bool lessonHeard = false;
  // While the lesson is heard back: the line now heard (0 while it is not), whether the playback
  // itself is moving the script on (the silence that brings is its own), and the line whose
  // turn's marks show.
  int lineHeardBack = 0;
  bool movingOn = false;
  int marksShown = 0;
  course::SamplesReplay turnReplay;
  explicit RolePlay(course::Course& c)
      : course(c),
        turns(c.platform.microphone(), COURSE_RECOGNISER_MODEL_DIR),
        turnReplay(c, "a turn heard back") {}
};

const course::Line* lineOnScreen(const course::Course& c) {
  return course::lineOnFrame(c.stage.at(course::kScript).currentFrame());
}

bool isTheLearnersLine(RolePlay& r, const course::Line& line) {
  return r.lesson == line.lesson && r.course.lessonTexts().speaker(line.number) == r.part;
}

// A track, or the slower repeat of a line (which stops the tracks but goes on with the part).
bool aLineSpeaks(RolePlay& r) {
  for (const char* track : course::kTrackPaths) {
    const timeline::Clip* clip = r.course.stage.find(track);
    if (clip && timeline::Stage::soundHeard(*clip)) return true;
  }
  return r.course.platform.slowedSpeech().speaking();
}

void muteTracks(RolePlay& r, const char* mutedTrack) {
  for (const char* track : course::kTrackPaths) {
    if (timeline::Clip* clip = r.course.stage.find(track))
      clip->setSoundMuted(mutedTrack && std::string_view(track) == mutedTrack);
  }
}

const course::Lesson& lessonOf(const RolePlay& r) {
  return course::lessons()[size_t(r.lesson - 1)];
}

std::string turnsKept(RolePlay& r) {
  int kept = 0;
  const course::Lesson& l = lessonOf(r);
  for (int line = l.firstLine; line <= l.lastLine; ++line)
    kept += r.turns.lastTry(line) && isTheLearnersLine(r, course::lineTable()[line - 1]);
  return (r.marksShown ? "" : "Your part: " + r.part + " · ") +
         "turns kept: " + std::to_string(kept);
}

// While a try of "Say it" has the line, the part steps aside: its model is heard and its
// microphone is the only one open.
bool sayItHasTheLine(const RolePlay& r) {
  const timeline::Clip* clock = r.course.stage.find(kSayItClock);
  return clock && clock->playing();
}

// Only a text that differs is set: the card is brought up to date after every tick, and an
// unchanged one must let the screen rest.
void setTextIfNew(timeline::Clip& field, const std::string& text) {
  if (field.text() != text) field.setText(text);
}

std::string cardTitle(RolePlay& r, const course::Line* turn, bool lineSpeaks) {
  if (r.lineHeardBack) return "Hearing it back";
  if (turn && (lineSpeaks || r.turns.recording())) return "Your turn";
  if (r.lessonHeard && !lineSpeaks) return "Lesson over";
  return turn ? "Your turn" : "Listen";
}

void showCard(RolePlay& r, const course::Line* turn, bool lineSpeaks) {
  timeline::Stage& stage = r.course.stage;
  // The line's words show as the line text does: the text switch hides both.
  bool textShown = stage.at(course::kScript).visible();
  setTextIfNew(stage.at(kCardTitle), cardTitle(r, turn, lineSpeaks));
  setTextIfNew(stage.at(kCardLine), turn && textShown && !r.lineHeardBack
                                        ? r.course.lessonTexts().words(turn->number)
                                        : "");
  // The marks of the turn last heard back, in words and colour together, and whose they are.
  setTextIfNew(stage.at(kCardTurns), r.marksShown ? "Your line " + std::to_string(r.marksShown) +
                                                        ", heard back · " + turnsKept(r)
                                                  : turnsKept(r));
  const speaking::LineTry* marked = r.marksShown ? r.turns.lastTry(r.marksShown) : nullptr;
  const speaking::MarkedWords marks =
      marked ? speaking::markedWordsOf(*marked) : speaking::MarkedWords{};
  setTextIfNew(stage.at(kCardHeard), marks.heard);
  setTextIfNew(stage.at(kCardUnclear), marks.unclear);
  stage.at(kHearBack).setVisible(r.lessonHeard);
  timeline::Clip& label = stage.at(kHearBackLabel);
  if (r.lineHeardBack && label.currentFrame() != kHearBackPlaying)
    label.gotoAndStop(kHearBackPlaying);
  stage.at(kCard).setVisible(true);
}

// The playback ends where it is (a turn heard back falls silent); the tracks are left to
// whatever ended it.
void stopHearingBack(RolePlay& r) {
  r.turnReplay.stop();
  r.lineHeardBack = 0;
  timeline::Clip& label = r.course.stage.at(kHearBackLabel);
  if (label.currentFrame() != kHearBackAtRest) label.gotoAndStop(kHearBackAtRest);
}

// The part is left: its track is heard again, a turn still recording is dropped and the
// microphone released; the turns already kept stay for the run.
void endThePart(RolePlay& r) {
  stopHearingBack(r);
  r.turns.drop();
  muteTracks(r, nullptr);
  r.lesson = 0;
  r.part.clear();
  r.turnLine = 0;
  r.lineUnderWay = 0;
  r.silenced = false;
  r.lessonHeard = false;
  r.marksShown = 0;
  r.course.stage.at(kLabel).setText("Take a part");
  r.course.stage.at(kHearBack).setVisible(false);
  r.course.stage.at(kCard).setVisible(false);
}

void takeThePart(RolePlay& r, int lesson, const std::string& part) {
  endThePart(r);
  if (part.empty()) return;
  r.lesson = lesson;
  r.part = part;
  const course::Line* line = lineOnScreen(r.course);
  r.lineUnderWay = line && aLineSpeaks(r) ? line->number : 0;
  r.course.stage.at(kLabel).setText("You: " + part);
  showCard(r, nullptr, false);
}

void startTheTurn(RolePlay& r, const course::Line& line) {
  course::Course& c = r.course;
  // A turn still recording is kept as it stands before the next one opens the microphone.
  r.turns.finish();
  auto start = c.stage.at(line.track).def().frameOfLabel(line.segmentLabel);
  double seconds =
      start ? (c.tracks().endAfter(line.track, *start) - *start) / c.content.framesPerSecond : 0;
  r.turnLine = line.number;
  if (!r.turns.start(line.number, c.lessonTexts().words(line.number), seconds, kTurnExtraSeconds)) {
    c.platform.debugLog("take a part: no microphone can be used");
  }
}

void onTurnHeardBack(RolePlay& r);

// A line of the lesson heard back: its cue starts its track, muted when it is the learner's,
// whose last turn then plays in its place.
void hearBack(RolePlay& r, const course::Line& line) {
  r.lineHeardBack = line.number;
  const bool learners = isTheLearnersLine(r, line);
  r.movingOn = true;
  timeline::Clip& script = r.course.stage.at(course::kScript);
  if (script.currentFrame() == line.number) {
    course::speakTheLineAgain(r.course, line.track, line.segmentLabel);
  } else {
    script.gotoAndStop(line.number);
  }
  r.movingOn = false;
  muteTracks(r, learners ? line.track : nullptr);
  if (learners) r.marksShown = 0;  // the marks shown are an earlier turn's
  if (const speaking::LineTry* turn = learners ? r.turns.lastTry(line.number) : nullptr)
    r.turnReplay.play(turn->samples, [&r] { onTurnHeardBack(r); });
}

// Once the line heard back has ended, and its turn too, the next line follows; after the
// lesson's last one the playback is over.
void moveOnIfHeard(RolePlay& r) {
  if (!r.lineHeardBack || aLineSpeaks(r) || r.turnReplay.playing()) return;
  // A line's end started the pause under automatic pacing: the playback sets its own pace.
  course::resetThePauseClip(r.course.stage);
  if (r.lineHeardBack < lessonOf(r).lastLine) {
    hearBack(r, course::lineTable()[size_t(r.lineHeardBack)]);
  } else {
    stopHearingBack(r);
  }
}

void onTurnHeardBack(RolePlay& r) {
  r.marksShown = r.lineHeardBack;
  moveOnIfHeard(r);
  showCard(r, nullptr, aLineSpeaks(r));
}

// After every tick and event: the learner's line plays muted and opens a turn; a stop of the
// tracks or another lesson ends the part.
void followTheLines(RolePlay& r) {
  if (r.lesson == 0) return;
  const bool heard = aLineSpeaks(r);
  if (r.silenced) {
    r.silenced = false;
    if (!heard) {
      endThePart(r);
      return;
    }
    r.turnLine = 0;  // the line started again: a new turn
    r.lineUnderWay = 0;
  }
  const course::Line* line = lineOnScreen(r.course);
  if (line && line->number != r.lineUnderWay) r.lineUnderWay = 0;
  if (line && line->lesson != r.lesson) {
    endThePart(r);
    return;
  }
  if (sayItHasTheLine(r)) {
    r.turns.drop();
    muteTracks(r, nullptr);
    r.turnLine = line ? line->number : 0;
    showCard(r, nullptr, heard);
    return;
  }
  if (r.lineHeardBack) {
    moveOnIfHeard(r);
    showCard(r, nullptr, aLineSpeaks(r));
    return;
  }
  const course::Line* turn =
      line && line->number != r.lineUnderWay && isTheLearnersLine(r, *line) ? line : nullptr;
  muteTracks(r, turn ? turn->track : nullptr);
  if (turn && heard && turn->number != r.turnLine) startTheTurn(r, *turn);
  if (!turn) r.turnLine = 0;
  // The part's lesson ends on its last line: no pause leads on into the next lesson.
  if (line && line->number == lessonOf(r).lastLine && !heard) {
    if (r.course.stage.at(course::kPauseClip).currentFrame() != 1)
      course::resetThePauseClip(r.course.stage);
    if (!r.turns.recording()) r.lessonHeard = true;
  }
  showCard(r, turn, heard);
}

// "Hear it back": the lesson from its first line, the learner's turns in the part's place;
// tapped again ("Stop"), the playback ends and the tracks stop where they are.
void onHearBack(RolePlay& r, const PointerEvent&, int) {
  if (r.lesson == 0) return;
  if (r.lineHeardBack) {
    stopHearingBack(r);
    course::stopTheThreeTracks(r.course.stage);
    course::resetThePauseClip(r.course.stage);
    followTheLines(r);
    return;
  }
  if (!r.lessonHeard) return;
  r.turns.finish();  // a turn still recording is kept as it stands
  r.marksShown = 0;
  hearBack(r, course::lineTable()[size_t(lessonOf(r).firstLine - 1)]);
  followTheLines(r);
}

void onTakePart(RolePlay& r, const PointerEvent&, int) {
  const course::Line* line = lineOnScreen(r.course);
  if (!line) return;  // no lesson on screen has parts to take
  const int lesson = line->lesson;
  std::vector<std::string> parts = lessonParts(r.course.lessonTexts(), lesson);
  takeThePart(r, lesson, partAfter(parts, r.lesson == lesson ? r.part : ""));
  followTheLines(r);
}

// Every line's start silences the voices as a stop does; which of the two it was shows once
// the handler is over, in whether a track still plays.
void onVoicesSilenced(RolePlay& r, int) {
  if (r.lesson == 0) return;
  r.silenced = true;
  if (r.lineHeardBack && !r.movingOn) stopHearingBack(r);  // another control took the tracks
}

}  // namespace

void install(course::Course& course) {
  RolePlay& rolePlay = course.keep<RolePlay>(course);
  course.extraVoices.add(course::ExtraVoices::Silencer(&onVoicesSilenced, rolePlay));
  course.stage.cues().add(kControl, 1, [&rolePlay](timeline::Clip& self) {
    self.setHandCursor(true);
    self.on(PointerEventType::Click, PointerHandler(&onTakePart, rolePlay));
  });
  course.stage.cues().add(kHearBack, 1, [&rolePlay](timeline::Clip& self) {
    self.setHandCursor(true);
    self.on(PointerEventType::Click, PointerHandler(&onHearBack, rolePlay));
  });
  course.stage.onSettled([&rolePlay] { followTheLines(rolePlay); });
}

}  // namespace role_play
