/*
 * Assembles the course: a stage built on the content's root clip, a course object that shares it,
 * and the subsystems, which install themselves on that object. Construction checks the content and
 * installs; start then sets the stage going.
 */
#include "app/course_app.h"

#include "app/app_contract.h"
#include "app/shell.h"
#include "content/content_contract.h"
#include "conversation/conversation.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "grammar/grammar.h"
#include "grammar/grammar_contract.h"
#include "quiz/quiz.h"
#include "quiz/quiz_contract.h"
#include "recorder/recorder.h"
#include "recorder/recorder_contract.h"
#include "review_panel/review_panel.h"
#include "review_panel/review_panel_contract.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_contract.h"
#if COURSE_SAY_IT
#include "role_play/role_play.h"
#include "role_play/role_play_contract.h"
#include "say_it/say_it.h"
#include "say_it/say_it_contract.h"
#endif

namespace app {

// The stage_ member must stay declared before course_, which is built from it.
CourseApp::CourseApp(const content::CourseContent& content, platform::Platform& platform)
    : stage_(*content.root), course_(stage_, platform, content) {
  // Everything the cues and handlers will reach, checked before any of them can run.
  std::vector<content::ContentContract> contracts = {
      course::contract(),  app::contract(),  conversation::contract(), vocabulary::contract(),
      grammar::contract(), quiz::contract(), recorder::contract(),     review_panel::contract()};
#if COURSE_SAY_IT
  contracts.push_back(say_it::contract());
  contracts.push_back(role_play::contract());
#endif
  // A content error thrown here ends construction before any subsystem is installed.
  content::checkContracts(content, contracts);
  // The shell goes first, so its report of failing cues is in place before the other subsystems
  // install.
  app::install(course_);
  conversation::install(course_);
  vocabulary::install(course_);
  grammar::install(course_);
  quiz::install(course_);
  recorder::install(course_);
  review_panel::install(course_);
#if COURSE_SAY_IT
  say_it::install(course_);
  role_play::install(course_);
#endif
}

void CourseApp::start() {
  // Kept apart from construction, so the cues of root frame 1 run with every subsystem already
  // installed.
  stage_.start();
}

}  // namespace app
