#pragma once

#include <memory>

#include "content/course_content.h"
#include "platform/platform.h"
#include "timeline/stage.h"

namespace platform::sdl {

struct AppOptions {
  bool windowed = false;  // a 1280 x 800 resizable window instead of the full screen
  bool keepState = true;  // false (--no-state): where the learner left off is neither read nor kept
  // The arrangement kept whatever the window's shape; none: the one nearest the window's shape,
  // changed as the window changes shape.
  const content::Arrangement* arrangement = nullptr;
};

// The course's device as an app: SDL's libraries, a window and its renderer, and the platform
// the logic talks to. It is made first, so that the logic can be made on platform(); run()
// then drives the stage the logic made.
class SdlApp {
 public:
  // Throws LibraryError when SDL cannot give a window.
  SdlApp(const content::CourseContent& course, const AppOptions& options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  Platform& platform();
  // The frame loop at the content's frame rate: input, ticks, drawing and sound, until the
  // learner quits or the logic exits. Returns the exit status (the code given to
  // Platform::exit, 0 on quit).
  int run(timeline::Stage& stage);

  // What run() drives, in the order it is made; defined beside the loop.
  struct Device;

 private:
  std::unique_ptr<Device> device_;
};

}  // namespace platform::sdl
