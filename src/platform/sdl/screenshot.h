#pragma once

#include <filesystem>

#include "content/course_content.h"
#include "timeline/stage.h"

namespace platform::sdl {

// A picture of the stage, laid out by `arrangement`, as the app would show it on a window of width
// x height, drawn by the app's renderer on SDL's dummy video driver, with no display, written as a
// PNG. Returns false, having said why on standard error, when the picture cannot be made.
bool saveScreenshot(const timeline::Stage& stage, const content::CourseContent& course,
                    const content::Arrangement& arrangement, const std::filesystem::path& file,
                    int width, int height);

}  // namespace platform::sdl
