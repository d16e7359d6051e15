#pragma once

#include <optional>
#include <string>

#include "content/course_content.h"

namespace platform::sdl {

struct ScreenshotRequest {
  std::string file;                     // the PNG to write
  long long ticks = 0;                  // ticks after the scenario
  std::optional<std::string> scenario;  // run first, its trace on standard output
  int width = 1280;
  int height = 800;
};

// A picture of the real content in any state without a display: the logic runs on the
// headless platform (so a scenario can steer it), the stage is drawn by the SDL renderer on
// SDL's dummy video driver. Returns the exit status: the scenario's, or 1 when the picture
// cannot be made.
int takeScreenshot(const content::CourseContent& course, const ScreenshotRequest& request);

}  // namespace platform::sdl
