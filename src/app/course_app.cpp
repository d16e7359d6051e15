#include "app/course_app.h"

namespace app {

CourseApp::CourseApp(const content::CourseContent& content, platform::Platform& platform)
    : stage_(*content.root), course_{stage_, platform, content} {}

void CourseApp::start() { stage_.start(); }

}  // namespace app
