// Drawing the main screen on SDL's software renderer, onto a target in the pixel format a real
// window gets, at 1280 x 800 and 3840 x 2160 (arguments: width, height). Targets: a whole frame
// at 1280 x 800 under 4 ms; a line change at 3840 x 2160 under 8 ms; a frame in which nothing
// changed costs no drawing at all.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"
#include "scenario/scenario_runner.h"

namespace {

// SDL's dummy video driver, chosen before SDL starts: no display is needed.
Uint32 videoWithoutDisplay() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return SDL_INIT_VIDEO;
}

// The course's own logic on the headless platform, two seconds in (the opening has settled),
// and a renderer on a canvas of the benchmark's size.
struct MainScreen {
  platform::sdl::SdlLibraries libraries{videoWithoutDisplay()};
  std::unique_ptr<content::CourseContent> course = content::loadCourse(COURSE_BUILT_CONTENT);
  platform::headless::HeadlessPlatform logic;
  app::CourseApp app{*course, logic};
  platform::sdl::OffscreenCanvas canvas;
  platform::sdl::StageRenderer renderer;

  explicit MainScreen(const benchmark::State& state)
      : canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
        renderer(canvas.renderer(), course->folder, course->folder / "fonts", course->designWidth,
                 course->designHeight, platform::sdl::OffscreenCanvas::kFormat) {
    app.start();
    ticks(48);
  }
  timeline::Stage& stage() { return app.stage(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i)
      scenario::ScenarioRunner::tick(stage(), logic);
  }
  void run(const std::string& line) {
    std::istringstream in(line + "\n");
    std::ostringstream out;
    scenario::ScenarioRunner(stage(), logic, out).run(in);
  }
  // Draws what changed; returns the pixels drawn.
  double drawChanges() {
    double pixels = 0;
    for (const SDL_Rect& r : renderer.drawChanges(stage(), {}))
      pixels += static_cast<double>(r.w) * r.h;
    canvas.flush();
    return pixels;
  }
};

void BM_WholeFrame(benchmark::State& state) {
  MainScreen screen(state);
  for (auto _ : state) {
    screen.renderer.draw(screen.stage(), {});
    screen.canvas.flush();
  }
}

// The line shown goes on and back, as the next and previous controls do; only the drawing is
// timed.
void BM_LineChange(benchmark::State& state) {
  MainScreen screen(state);
  screen.ticks(200);
  screen.run("click lessons/lesson1");
  screen.drawChanges();
  double pixels = 0;
  bool forward = true;
  for (auto _ : state) {
    state.PauseTiming();
    screen.run(forward ? "click nextb" : "click prevb");
    forward = !forward;
    state.ResumeTiming();
    pixels += screen.drawChanges();
  }
  state.counters["pixels_drawn"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

// A line speaking: each frame ticks the logic and, as the app does, draws what changed when the
// signature says anything did.
void BM_TickAndDrawWhileSpeaking(benchmark::State& state) {
  MainScreen screen(state);
  screen.ticks(200);
  screen.run("click lessons/lesson1");
  screen.run("out lessons/lesson1");
  std::uint64_t shown = 0;
  double pixels = 0;
  for (auto _ : state) {
    screen.ticks(1);
    std::uint64_t now = screen.renderer.signature(screen.stage(), {});
    if (now != shown) pixels += screen.drawChanges();
    shown = now;
  }
  state.counters["pixels_drawn"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

// Nothing changed: the walk that finds so, and a draw that draws nothing.
void BM_NothingChanged(benchmark::State& state) {
  MainScreen screen(state);
  screen.drawChanges();
  double pixels = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.renderer.signature(screen.stage(), {}));
    pixels += screen.drawChanges();
  }
  state.counters["pixels_drawn"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

#define SIZES Args({1280, 800})->Args({3840, 2160})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WholeFrame)->SIZES;
BENCHMARK(BM_LineChange)->SIZES;
BENCHMARK(BM_TickAndDrawWhileSpeaking)->SIZES;
BENCHMARK(BM_NothingChanged)->SIZES;

}  // namespace
