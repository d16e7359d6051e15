// One full 1280 x 800 frame of the main screen on SDL's software renderer (target: under 4 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"
#include "scenario/scenario_runner.h"

namespace {

void renderMainScreen(benchmark::State& state, bool tickEachFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::sdl::SdlLibraries libraries(SDL_INIT_VIDEO);
  auto course = content::loadCourse(COURSE_BUILT_CONTENT);
  // The course's own logic on the headless platform, two seconds in: the opening has settled.
  platform::headless::HeadlessPlatform logicPlatform;
  app::CourseApp app(*course, logicPlatform);
  app.start();
  timeline::Stage& stage = app.stage();
  for (int i = 0; i < 48; ++i)
    scenario::ScenarioRunner::tick(stage, logicPlatform);
  platform::sdl::OffscreenCanvas canvas(1280, 800);
  platform::sdl::StageRenderer renderer(canvas.renderer(), course->folder, course->folder / "fonts",
                                        1280, 800);
  for (auto _ : state) {
    if (tickEachFrame) scenario::ScenarioRunner::tick(stage, logicPlatform);
    renderer.draw(stage, {});
    canvas.flush();
  }
}

void BM_RenderMainScreen(benchmark::State& state) {
  renderMainScreen(state, false);
}
void BM_TickAndRenderMainScreen(benchmark::State& state) {
  renderMainScreen(state, true);
}

BENCHMARK(BM_RenderMainScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickAndRenderMainScreen)->Unit(benchmark::kMillisecond);

}  // namespace
