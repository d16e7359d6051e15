#include <string>
#include <vector>

#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/track_paths.h"
#include "role_play/lesson_parts.h"
#include "role_play/role_play.h"
#include "role_play/role_play_contract.h"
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
  explicit RolePlay(course::Course& c)
      : course(c), turns(c.platform.microphone(), COURSE_RECOGNISER_MODEL_DIR) {}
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

std::string turnsKept(RolePlay& r) {
  int kept = 0;
  for (const course::Lesson& l : course::lessons()) {
    if (l.number != r.lesson) continue;
    for (int line = l.firstLine; line <= l.lastLine; ++line)
      kept += r.turns.lastTry(line) && isTheLearnersLine(r, course::lineTable()[line - 1]);
  }
  return "Your part: " + r.part + " · turns kept: " + std::to_string(kept);
}

// Only a text that differs is set: the card is brought up to date after every tick, and an
// unchanged one must let the screen rest.
void setTextIfNew(timeline::Clip& field, const std::string& text) {
  if (field.text() != text) field.setText(text);
}

void showCard(RolePlay& r, const course::Line* turn) {
  timeline::Stage& stage = r.course.stage;
  // The line's words show as the line text does: the text switch hides both.
  bool textShown = stage.at(course::kScript).visible();
  setTextIfNew(stage.at(kCardTitle), turn ? "Your turn" : "Listen");
  setTextIfNew(stage.at(kCardLine),
               turn && textShown ? r.course.lessonTexts().words(turn->number) : "");
  setTextIfNew(stage.at(kCardTurns), turnsKept(r));
  stage.at(kCard).setVisible(true);
}

// The part is left: its track is heard again, a turn still recording is dropped and the
// microphone released; the turns already kept stay for the run.
void endThePart(RolePlay& r) {
  r.turns.drop();
  muteTracks(r, nullptr);
  r.lesson = 0;
  r.part.clear();
  r.turnLine = 0;
  r.lineUnderWay = 0;
  r.silenced = false;
  r.course.stage.at(kLabel).setText("Take a part");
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
  showCard(r, nullptr);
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
  const course::Line* turn =
      line && line->number != r.lineUnderWay && isTheLearnersLine(r, *line) ? line : nullptr;
  muteTracks(r, turn ? turn->track : nullptr);
  if (turn && heard && turn->number != r.turnLine) startTheTurn(r, *turn);
  if (!turn) r.turnLine = 0;
  showCard(r, turn);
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
  if (r.lesson != 0) r.silenced = true;
}

}  // namespace

void install(course::Course& course) {
  RolePlay& rolePlay = course.keep<RolePlay>(course);
  course.extraVoices.add(course::ExtraVoices::Silencer(&onVoicesSilenced, rolePlay));
  course.stage.cues().add(kControl, 1, [&rolePlay](timeline::Clip& self) {
    self.setHandCursor(true);
    self.on(PointerEventType::Click, PointerHandler(&onTakePart, rolePlay));
  });
  course.stage.onSettled([&rolePlay] { followTheLines(rolePlay); });
}

}  // namespace role_play
