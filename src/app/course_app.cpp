/*
 * Builds the stage from the content's root clip and has each subsystem install itself on one
 * shared Course. Starting the stage is a separate step, so the cues are in place before root frame
 * 1 runs.
 */
#include "app/course_app.h"

#include "app/shell.h"
#include "conversation/conversation.h"
#include "grammar/grammar.h"
#include "quiz/quiz.h"
#include "recorder/recorder.h"
#include "vocabulary/vocabulary.h"

namespace app {

CourseApp::CourseApp(const content::CourseContent& content, platform::Platform& platform)
    : stage_(*content.root), course_(stage_, platform, content) {
  app::install(course_);
  conversation::install(course_);
  vocabulary::install(course_);
  grammar::install(course_);
  quiz::install(course_);
  recorder::install(course_);
}

void CourseApp::start() {
  stage_.start();
}

}  // namespace app
