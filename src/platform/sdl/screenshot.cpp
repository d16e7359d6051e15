#include "platform/sdl/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/course_app.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"
#include "scenario/scenario_runner.h"

namespace platform::sdl {

int takeScreenshot(const content::CourseContent& course, const ScreenshotRequest& request) {
  headless::HeadlessPlatform platform;
  app::CourseApp app(course, platform);
  app.start();
  int status = 0;
  if (request.scenario) {
    scenario::ScenarioRunner runner(app.stage(), platform, std::cout);
    std::ifstream in(*request.scenario);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(*request.scenario, ec)) {
      std::cout << "error line 0: cannot read " << *request.scenario << std::endl;
      return 2;
    }
    status = runner.run(in);
    if (status == 2) return status;
  }
  for (long long i = 0; i < request.ticks; ++i)
    scenario::ScenarioRunner::tick(app.stage(), platform);

  try {
    // Before SDL_Init: no display is needed or wanted.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlLibraries libraries(SDL_INIT_VIDEO);
    OffscreenCanvas canvas(request.width, request.height);
    StageRenderer renderer(canvas.renderer(), course.folder, course.folder / "fonts",
                           course.designWidth, course.designHeight);
    renderer.draw(app.stage(), PointerLook{});
    canvas.savePng(request.file);
  } catch (const content::ContentError&) {
    throw;  // a font the content lacks: the content's fault, told as such
  } catch (const std::exception& e) {
    std::cerr << "english-course: no screenshot: " << e.what() << std::endl;
    return 1;
  }
  return status;
}

}  // namespace platform::sdl
