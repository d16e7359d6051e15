// Where am I: the speech panel says who speaks and which line of its lesson shows, the lesson
// menu marks the lesson being heard, and the place is kept for the next run. The marks follow
// the script across lesson edges because every line cue sets them.
#include <string>

#include "conversation/conversation.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "course/line_table.h"

namespace conversation {

namespace {

constexpr int kAfterTheLastLine = 266;

}  // namespace

void showPlace(course::Course& course, Transcript& transcript, const course::Line* line) {
  timeline::Stage& stage = course.stage;
  if (timeline::Clip* info = stage.find("lineinfo")) {
    std::string text;
    if (line) {
      const course::Lesson& lesson = course::lessons()[line->lesson - 1];
      text = "Line " + std::to_string(line->number - lesson.firstLine + 1) + " of " +
             std::to_string(lesson.lastLine - lesson.firstLine + 1);
    }
    info->setText(text);
  }
  if (timeline::Clip* speaker = stage.find("speaker"))
    speaker->setText(line ? course.lessonTexts().speaker(line->number) : std::string());
  // Frame 1 marks nothing; frame k + 1 marks lesson k.
  if (timeline::Clip* mark = stage.find(kLessonMark))
    mark->gotoAndStop(line ? line->lesson + 1 : 1);
  followInTranscript(transcript);
}

void installPlaceMarks(course::Course& course, Transcript& transcript) {
  // Past the last line the course is over: no line, no lesson and no speaker are shown (the
  // script's own frames say how to begin again).
  course.stage.cues().add(course::kScript, kAfterTheLastLine,
                          [&course, &transcript](timeline::Clip&) {
                            showPlace(course, transcript, nullptr);
                            course.stage.at(course::kPoses).gotoAndStop(1);
                          });
}

}  // namespace conversation
