#pragma once

#include "content/course_content.h"
#include "platform/platform.h"
#include "timeline/stage.h"

namespace app {

// What every cue and handler reaches: the clips (through the stage), the device and the
// content's tables. The subsystems meet only through the clips.
struct Course {
  timeline::Stage& stage;
  platform::Platform& platform;
  const content::CourseContent& content;
};

}  // namespace app
