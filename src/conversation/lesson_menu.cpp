// The lesson menu: ten lesson controls that put the script on a lesson's first line and bring
// the title, the scene and the vocabulary section to that lesson.
#include <array>
#include <string>

#include "conversation/conversation.h"
#include "course/shared_steps.h"

namespace conversation {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

constexpr const char* kMenu = "lessons";

struct LessonChoice {
  const char* scene;
  bool sceneBeforeSection;   // the order of the scene and section steps differs by lesson
  const char* trackStopped;  // never the track of the lesson's first line
};

constexpr std::array<LessonChoice, 10> kChoices = {{
    {"L1", false, "mysound2"},
    {"L2", false, "mysound2"},
    {"L3", true, "mysound2"},
    {"L4", true, "mysound2"},
    {"L5", false, "mysound2"},
    {"L6", false, "mysound2"},
    {"l7", false, "mysound"},
    {"l8", false, "mysound"},
    {"l9", false, "mysound2"},
    {"l10", false, "mysound2"},
}};

void onLesson(course::Course& c, const PointerEvent&, int k) {
  timeline::Stage& stage = c.stage;
  course::silenceTheExtraVoices(c);
  const LessonChoice& choice = kChoices[k - 1];
  timeline::Clip& script = stage.at("txtcon");
  if (k == 1) {
    script.gotoAndStop(1);
  } else {
    script.gotoAndStop("l" + std::to_string(k));
  }
  stage.at("lessontitel").gotoAndStop(k);
  course::resetThePauseClip(stage);
  std::string section = "textls" + std::to_string(k);
  if (choice.sceneBeforeSection) {
    stage.at("conver1").gotoAndStop(choice.scene);
    stage.at("voc").gotoAndStop(section);
  } else {
    stage.at("voc").gotoAndStop(section);
    stage.at("conver1").gotoAndStop(choice.scene);
  }
  stage.at(choice.trackStopped).stop();
}

// Runs whenever the menu enters frame 1: it wires the lessons and puts the script at rest.
void menuFrameOne(course::Course& c, Transcript& transcript, timeline::Clip& menu) {
  timeline::Stage& stage = c.stage;
  menu.stop();
  for (int k = 1; k <= 10; ++k) {
    timeline::Clip& lesson = stage.at(std::string(kMenu) + "/lesson" + std::to_string(k));
    lesson.setHandCursor(true);
    course::playOnUnderThePointer(lesson, c, PointerEventType::RollOut);
    lesson.on(PointerEventType::Click, PointerHandler(&onLesson, c, k));
  }
  stage.at("txtcon").gotoAndStop(327);
  stage.at("lessontitel").gotoAndStop(15);
  course::resetThePauseClip(stage);
  showPlace(c, transcript, nullptr);
}

}  // namespace

const char* sceneOfLesson(int k) {
  return kChoices[k - 1].scene;
}

void installLessonMenu(course::Course& course, Transcript& transcript) {
  course.stage.cues().add(kMenu, 1, [&course, &transcript](timeline::Clip& menu) {
    menuFrameOne(course, transcript, menu);
  });
}

// Every title frame also shows its lesson's scene, so the scene follows the script across a
// lesson edge, stepping back into lesson 1 and wrapping round to it included.
void installLessonTitle(course::Course& course) {
  timeline::Stage& stage = course.stage;
  auto& cues = stage.cues();
  for (int k = 1; k <= 10; ++k) {
    const char* scene = kChoices[k - 1].scene;
    cues.add("lessontitel", k, [&stage, scene, k](timeline::Clip& self) {
      if (k <= 6) {
        self.stop();
        stage.at("conver1").gotoAndStop(scene);
      } else {
        stage.at("conver1").gotoAndStop(scene);
        self.stop();
      }
    });
  }
}

}  // namespace conversation
