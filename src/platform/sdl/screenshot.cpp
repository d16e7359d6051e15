#include "platform/sdl/screenshot.h"

#include <cstdlib>
#include <exception>
#include <iostream>

#include "content/content_error.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"

namespace platform::sdl {

bool saveScreenshot(const timeline::Stage& stage, const content::CourseContent& course,
                    const std::filesystem::path& file, int width, int height) {
  try {
    // Before SDL_Init: no display is needed or wanted.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlLibraries libraries(SDL_INIT_VIDEO);
    OffscreenCanvas canvas(width, height);
    StageRenderer renderer(canvas.renderer(), course.folder, course.folder / "fonts",
                           course.designWidth, course.designHeight, OffscreenCanvas::kFormat);
    // The field with focus as the learner sees it, its caret showing.
    PointerLook look;
    look.focusedField = stage.focusedField();
    look.caretShown = look.focusedField != nullptr;
    look.focusedControl = stage.focusedControl();
    renderer.draw(stage, look);
    canvas.savePng(file);
  } catch (const content::ContentError&) {
    throw;  // a font the content lacks: the content's fault, told as such
  } catch (const std::exception& e) {
    std::cerr << "english-course: no screenshot: " << e.what() << std::endl;
    return false;
  }
  return true;
}

}  // namespace platform::sdl
