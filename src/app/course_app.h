#pragma once

#include <memory>

#include "course/course.h"

namespace app {

// The whole course on one platform: the stage with every subsystem's cues and handlers
// installed. Construction may throw content::ContentError when a table is unusable.
class CourseApp {
 public:
  CourseApp(const content::CourseContent& content, platform::Platform& platform);

  // Makes the root clip: root frame 1 runs, with the first-frame cues of what it places.
  void start();
  timeline::Stage& stage() { return stage_; }
  course::Course& course() { return course_; }

 private:
  timeline::Stage stage_;
  course::Course course_;
};

}  // namespace app
