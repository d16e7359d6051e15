#pragma once

#include "content/course_content.h"

namespace platform::sdl {

struct AppOptions {
  bool windowed = false;  // a 1280 x 800 resizable window instead of the full screen
  bool keepState = true;  // false (--no-state): where the learner left off is neither read nor kept
};

// The course as an app: a window, the frame loop at the content's frame rate, input, drawing
// and sound. Returns the process exit status (the code given to Platform::exit, 0 on quit).
// Throws LibraryError when SDL cannot give a window.
int runApp(const content::CourseContent& course, const AppOptions& options);

}  // namespace platform::sdl
