// The main screen's controls: the conversation's play, stop and pause, line steps, the pacing
// selector, lessonmovie, the panel openers, the links and exit.
#include "app/main_controls.h"
#include "app/app_contract.h"
#include "course/course_contract.h"
#include "grammar/grammar_contract.h"

#include "content/settings_table.h"
#include "course/line_table.h"
#include "course/shared_steps.h"

namespace app {

namespace {

using course::resetThePauseClip;
using course::silenceTheExtraVoices;
using course::stopTheThreeTracks;
using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;
using timeline::Stage;

// Play speaks the line on screen. Its track plays on when it stands halted inside the line's
// segment (after pause or a panel control); otherwise (rewound by stop, the speech already
// ended, or the track elsewhere) the segment starts again from its label. With no line on
// screen it only resets the pause clip.
void onPlay(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  Stage& stage = m.course.stage;
  if (const course::Line* line = course::lineOnFrame(stage.at(course::kScript).currentFrame())) {
    Clip& track = stage.at(line->track);
    if (standsInsideItsLine(m, *line)) {
      track.play();
    } else {
      track.gotoAndPlay(line->segmentLabel);
    }
  }
  resetThePauseClip(stage);
}

void onStop(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  for (const char* track : course::kTrackPaths)
    m.course.stage.at(track).gotoAndStop(1);
  resetThePauseClip(m.course.stage);
}

void onPause(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  stopTheThreeTracks(m.course.stage);
  resetThePauseClip(m.course.stage);
}

void onNextLine(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  m.course.stage.at(course::kScript).nextFrame();
  resetThePauseClip(m.course.stage);
}

void onPreviousLine(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  m.course.stage.at(course::kScript).prevFrame();
  resetThePauseClip(m.course.stage);
}

// Whether the selector shows is read from the forward arrow alone.
void onClock(MainControls& m, const PointerEvent&, int) {
  bool show = !m.course.stage.at("movieClip_5").visible();
  for (const char* path : {"movieClip_5", "movieClip_6", course::kPacing})
    m.course.stage.at(path).setVisible(show);
}

// The pace chosen is kept for the next run with the line heard last.
void onPaceForward(MainControls& m, const PointerEvent&, int) {
  timeline::Clip& pacing = m.course.stage.at(course::kPacing);
  pacing.nextFrame();
  m.course.progress().rememberPace(pacing.currentFrame());
}
void onPaceBack(MainControls& m, const PointerEvent&, int) {
  timeline::Clip& pacing = m.course.stage.at(course::kPacing);
  pacing.prevFrame();
  m.course.progress().rememberPace(pacing.currentFrame());
}
void onLessonMovieBack(MainControls& m, const PointerEvent&, int) {
  m.course.stage.at("lessonmovie").prevFrame();
}
void onLessonMovieForward(MainControls& m, const PointerEvent&, int) {
  m.course.stage.at("lessonmovie").nextFrame();
}

// The panel openers open their panel first, then silence the conversation.
void onGrammar(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  m.course.stage.at(grammar::kMenu).gotoAndPlay(2);
  stopTheThreeTracks(m.course.stage);
  resetThePauseClip(m.course.stage);
}

void onQuiz(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  m.course.stage.at("quizehome").gotoAndPlay(2);
  stopTheThreeTracks(m.course.stage);
  resetThePauseClip(m.course.stage);
}

void onVocabulary(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  m.course.stage.at(course::kVocabularyPanel).play();
  stopTheThreeTracks(m.course.stage);
  resetThePauseClip(m.course.stage);
}

// Asked once when already granted, twice otherwise; neither answer is awaited, so the recorder
// opens whatever the learner answers.
void onRecord(MainControls& m, const PointerEvent&, int) {
  silenceTheExtraVoices(m.course);
  platform::Microphone& mic = m.course.platform.microphone();
  if (mic.permissionStatus() != platform::PermissionStatus::Granted) mic.requestPermission();
  mic.requestPermission();
  m.course.stage.at("Recordd").gotoAndPlay(2);
  stopTheThreeTracks(m.course.stage);
  resetThePauseClip(m.course.stage);
}

// About interrupts nothing: a line speaks on and a pause goes on counting behind the panel.
void onAbout(MainControls& m, const PointerEvent&, int) {
  m.course.stage.at(kAboutPanel).gotoAndPlay(2);
}

void onSocialMedia(MainControls& m, const PointerEvent&, int) {
  m.course.platform.openUrl(m.links.socialMediaAddress);
}
void onWebsite(MainControls& m, const PointerEvent&, int) {
  m.course.platform.openUrl(m.links.websiteAddress);
}
void onExit(MainControls& m, const PointerEvent&, int) {
  m.course.platform.exit(0);
}

void onClick(MainControls& m, const char* path,
             void (*fn)(MainControls&, const PointerEvent&, int)) {
  m.course.stage.at(path).on(PointerEventType::Click, PointerHandler(fn, m));
}

}  // namespace

bool standsInsideItsLine(const MainControls& m, const course::Line& line) {
  const Clip& track = m.course.stage.at(line.track);
  auto start = track.def().frameOfLabel(line.segmentLabel);
  int at = track.currentFrame();
  return start && at >= *start && at < m.tracks.endAfter(line.track, *start);
}

MainControls::MainControls(course::Course& c)
    : course(c), tracks(c.tracks()), links(content::readSettingsTable(c.content)) {}

void wireFrameOneControls(MainControls& m) {
  Clip& a1 = m.course.stage.at("a1");
  a1.setHandCursor(true);
  course::playOnUnderThePointer(a1, m, PointerEventType::RollOut);
  a1.on(PointerEventType::Click, PointerHandler(&onGrammar, m));
  onClick(m, "facebook", &onSocialMedia);
  onClick(m, "about", &onAbout);
  onClick(m, "playb", &onPlay);
  onClick(m, "stopb", &onStop);
  onClick(m, "puseb", &onPause);
  onClick(m, "nextb", &onNextLine);
  onClick(m, "prevb", &onPreviousLine);
  onClick(m, "clock", &onClock);
  onClick(m, "pervl", &onLessonMovieBack);
  onClick(m, "nextl", &onLessonMovieForward);
  onClick(m, "exitb", &onExit);
}

void wireQuizControl(MainControls& m) {
  onClick(m, "quizee", &onQuiz);
}
void wireVocabularyControl(MainControls& m) {
  onClick(m, "vocabulary", &onVocabulary);
}
void wireRecordControl(MainControls& m) {
  onClick(m, "record", &onRecord);
}

void wirePacingArrows(MainControls& m) {
  onClick(m, "movieClip_5", &onPaceForward);
  onClick(m, "movieClip_6", &onPaceBack);
}

void wireWebsiteLink(MainControls& m) {
  onClick(m, "website", &onWebsite);
}

}  // namespace app
