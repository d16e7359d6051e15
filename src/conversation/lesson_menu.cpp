// The lesson menu: ten lesson controls that put the script on a lesson's first line and bring
// the title, the scene and the vocabulary section to that lesson.
#include <array>
#include <string>

#include "conversation/conversation.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "course/shared_steps.h"

namespace conversation {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

struct LessonChoice {
  const char* scene;
  bool sceneBeforeSection;  // the order of the scene and section steps differs by lesson
};

constexpr std::array<LessonChoice, 10> kChoices = {{
    {kSceneLabels[0], false},
    {kSceneLabels[1], false},
    {kSceneLabels[2], true},
    {kSceneLabels[3], true},
    {kSceneLabels[4], false},
    {kSceneLabels[5], false},
    {kSceneLabels[6], false},
    {kSceneLabels[7], false},
    {kSceneLabels[8], false},
    {kSceneLabels[9], false},
}};

void onLesson(course::Course& c, const PointerEvent&, int k) {
  timeline::Stage& stage = c.stage;
  course::silenceTheExtraVoices(c);
  const LessonChoice& choice = kChoices[k - 1];
  timeline::Clip& script = stage.at(course::kScript);
  if (k == 1) {
    script.gotoAndStop(1);
  } else {
    script.gotoAndStop(course::lessonLabel(k));
  }
  stage.at(course::kTitle).gotoAndStop(k);
  course::resetThePauseClip(stage);
  std::string section = course::sectionLabel(k);
  if (choice.sceneBeforeSection) {
    stage.at(course::kScenes).gotoAndStop(choice.scene);
    stage.at(course::kVocabularyPanel).gotoAndStop(section);
  } else {
    stage.at(course::kVocabularyPanel).gotoAndStop(section);
    stage.at(course::kScenes).gotoAndStop(choice.scene);
  }
  stage.at(kTrackStoppedByLesson[k - 1]).stop();
}

// Runs whenever the menu enters frame 1: it wires the lessons and puts the script at rest.
void menuFrameOne(course::Course& c, Transcript& transcript, timeline::Clip& menu) {
  timeline::Stage& stage = c.stage;
  menu.stop();
  for (int k = 1; k <= 10; ++k) {
    timeline::Clip& lesson = stage.at(lessonControlPath(k));
    lesson.setHandCursor(true);
    course::playOnUnderThePointer(lesson, c, PointerEventType::RollOut);
    lesson.on(PointerEventType::Click, PointerHandler(&onLesson, c, k));
  }
  stage.at(course::kScript).gotoAndStop(course::kScriptRestFrame);
  stage.at(course::kTitle).gotoAndStop(course::kTitleRestFrame);
  course::resetThePauseClip(stage);
  showPlace(c, transcript, nullptr);
}

}  // namespace

const char* sceneOfLesson(int k) {
  return kChoices[k - 1].scene;
}

void installLessonMenu(course::Course& course, Transcript& transcript) {
  course.stage.cues().add(kLessonMenu, 1, [&course, &transcript](timeline::Clip& menu) {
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
    // While the root is being made the title comes before the scene: the scene, not made
    // yet, comes into being on its first frame by itself.
    cues.add(course::kTitle, k, [&stage, scene, k](timeline::Clip& self) {
      timeline::Clip* scenes = stage.find(course::kScenes);
      if (k <= 6) {
        self.stop();
        if (scenes) scenes->gotoAndStop(scene);
      } else if (scenes) {
        scenes->gotoAndStop(scene);
        self.stop();
      }
    });
  }
}

}  // namespace conversation
