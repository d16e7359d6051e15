// The transcript: the lines of the script's lesson, each after its speaker's name, as a list
// that scrolls, the line on screen highlighted and kept in view as the script moves. A tap on a
// line puts the script on it and speaks it, as next and previous do. The panel rests closed on
// frame 1 and stands open on frame 2; its close control, the transcript button and every panel
// control close it.
#include <algorithm>
#include <array>
#include <string>

#include "conversation/conversation.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "course/line_table.h"
#include "course/shared_steps.h"

namespace conversation {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

namespace {

constexpr const char* kPanel = kTranscriptPanel;
constexpr int kRows = kTranscriptRows;
constexpr int kScrollStep = 4;
// The panel controls that close it as they open their own panel (or the about panel).
constexpr std::array<const char*, 5> kPanelControls = {"a1", "quizee", "vocabulary", "record",
                                                       "about"};

}  // namespace

struct Transcript {
  explicit Transcript(course::Course& c) : course(c), texts(c.lessonTexts()) {}

  course::Course& course;
  const course::LessonTexts& texts;
  int lesson = 1;
  int firstShown = 1;  // the line in the top row
};

namespace {

bool isOpen(Transcript& t) {
  Clip* panel = t.course.stage.find(kPanel);
  return panel && panel->currentFrame() == 2;
}

const course::Line* lineOnScreen(Transcript& t) {
  return course::lineOnFrame(t.course.stage.at(course::kScript).currentFrame());
}

int firstLineOf(int lesson) {
  return course::lessons()[lesson - 1].firstLine;
}
int lastLineOf(int lesson) {
  return course::lessons()[lesson - 1].lastLine;
}

void scrollTo(Transcript& t, int first) {
  int lowest = firstLineOf(t.lesson);
  int highest = std::max(lowest, lastLineOf(t.lesson) - kRows + 1);
  t.firstShown = std::clamp(first, lowest, highest);
}

void drawRows(Transcript& t) {
  timeline::Stage& stage = t.course.stage;
  const course::Line* current = lineOnScreen(t);
  int k = t.lesson;
  std::string heading = "Lesson " + std::to_string(k);
  if (!t.texts.title(k).empty()) heading += " \u00b7 " + t.texts.title(k);
  heading += " \u00b7 " + std::to_string(lastLineOf(k) - firstLineOf(k) + 1) + " lines";
  stage.at(transcriptPart(kTranscriptHeading)).setText(heading);
  for (int row = 1; row <= kRows; ++row) {
    Clip& clip = stage.at(transcriptRow(row));
    int line = t.firstShown + row - 1;
    bool shown = line <= lastLineOf(k);
    clip.setVisible(shown);
    if (!shown) continue;
    clip.gotoAndStop(current && current->number == line ? 2 : 1);
    // As a play's script reads: who speaks, then the words.
    std::string words = std::to_string(line - firstLineOf(k) + 1) + ".  ";
    if (!t.texts.speaker(line).empty()) words += t.texts.speaker(line) + ": ";
    stage.at(clip.path() + "/" + kRowWords).setText(words + t.texts.words(line));
  }
}

// The script's lesson, with the line on screen a row below the top when it would be out of view.
void follow(Transcript& t) {
  const course::Line* current = lineOnScreen(t);
  int frame = t.course.stage.at(course::kScript).currentFrame();
  if (current) {
    t.lesson = current->lesson;
  } else if (frame > course::kLineCount && frame < 327) {
    t.lesson = course::kLessonCount;  // past the last line
  }
  if (!current) {
    scrollTo(t, t.firstShown < firstLineOf(t.lesson) || t.firstShown > lastLineOf(t.lesson)
                    ? firstLineOf(t.lesson)
                    : t.firstShown);
  } else if (current->number < t.firstShown || current->number >= t.firstShown + kRows) {
    scrollTo(t, current->number - 1);
  } else {
    scrollTo(t, t.firstShown);
  }
  drawRows(t);
}

void close(Transcript& t) {
  if (isOpen(t)) t.course.stage.at(kPanel).gotoAndStop(1);
}

void onTranscriptButton(Transcript& t, const PointerEvent&, int) {
  if (isOpen(t)) {
    close(t);
  } else {
    t.course.stage.at(kPanel).gotoAndStop(2);
  }
}

void onPanelControl(Transcript& t, const PointerEvent&, int) {
  close(t);
}
void onClose(Transcript& t, const PointerEvent&, int) {
  close(t);
}

void onScroll(Transcript& t, const PointerEvent&, int direction) {
  scrollTo(t, t.firstShown + direction * kScrollStep);
  drawRows(t);
}

// As next and previous do: the script steps onto the line, whose cue speaks it, and a running
// pause is cancelled. The line already on screen is spoken again from its label. With no line on
// screen the tap brings the screen to the line's lesson as well.
void onRow(Transcript& t, const PointerEvent&, int row) {
  timeline::Stage& stage = t.course.stage;
  int line = t.firstShown + row - 1;
  if (line > lastLineOf(t.lesson)) return;
  Clip& script = stage.at(course::kScript);
  // From the rest frame or past the last line the screen shows no lesson yet.
  if (!lineOnScreen(t)) {
    bringTheScreenToLine(t.course, line);
    return;
  }
  course::silenceTheExtraVoices(t.course);
  if (script.currentFrame() == line) {
    const course::Line& l = course::lineTable()[line - 1];
    stage.at(l.track).gotoAndPlay(l.segmentLabel);
  } else {
    script.gotoAndStop(line);
  }
  course::resetThePauseClip(stage);
}

void openFrame(Transcript& t) {
  timeline::Stage& stage = t.course.stage;
  for (int row = 1; row <= kRows; ++row) {
    Clip& clip = stage.at(transcriptRow(row));
    clip.setHandCursor(true);
    clip.on(PointerEventType::Click, PointerHandler(&onRow, t, row));
  }
  stage.at(transcriptPart(kTranscriptScrollUp))
      .on(PointerEventType::Click, PointerHandler(&onScroll, t, -1));
  stage.at(transcriptPart(kTranscriptScrollDown))
      .on(PointerEventType::Click, PointerHandler(&onScroll, t, 1));
  Clip& closeControl = stage.at(transcriptPart(kTranscriptClose));
  closeControl.setHandCursor(true);
  course::playOnUnderThePointer(closeControl, t, PointerEventType::MouseOut);
  closeControl.on(PointerEventType::Click, PointerHandler(&onClose, t));
  for (const char* control : kPanelControls) {
    if (Clip* c = stage.find(control))
      c->on(PointerEventType::Click, PointerHandler(&onPanelControl, t));
  }
  follow(t);
}

}  // namespace

void followInTranscript(Transcript& t) {
  if (isOpen(t)) follow(t);
}

Transcript& installTranscript(course::Course& course) {
  Transcript& t = course.keep<Transcript>(course);
  auto& cues = course.stage.cues();
  cues.add(kPanel, 1, [&t](Clip& self) {
    self.stop();
    t.course.stage.at(kTranscriptControl)
        .on(PointerEventType::Click, PointerHandler(&onTranscriptButton, t));
  });
  cues.add(kPanel, 2, [&t](Clip& self) {
    self.stop();
    openFrame(t);
  });
  return t;
}

}  // namespace conversation
