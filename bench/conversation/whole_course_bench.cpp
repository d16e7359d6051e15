// The whole course under the shortest pace in the headless runner: from lesson 1, line 1 until
// the script has run out and started again at line 1 (some 57,000 ticks).
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "scenario/scenario_runner.h"

namespace {

void BM_WholeCourseShortestPace(benchmark::State& state) {
  auto content = content::loadCourse(COURSE_ASSETS_DIR);
  long ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::headless::HeadlessPlatform platform;
    app::CourseApp app(*content, platform);
    app.start();
    std::ostringstream out;
    // The clock click toggles the pacing selector and the movieClip_5 click steps timerr one frame
    // on, all while the timer is paused.
    std::istringstream setup("tick 202\nclick clock\nclick movieClip_5\nclick lessons/lesson1\n");
    scenario::ScenarioRunner runner(app.stage(), platform, out);
    runner.run(setup);
    timeline::Clip& selector = app.stage().at("timerr");
    // The frame count bounds the search, so a selector without a t1 label ends on its last frame
    // instead of looping for ever.
    while (selector.currentLabel() != "t1" && selector.currentFrame() < selector.def().frameCount) {
      selector.nextFrame();
    }
    timeline::Clip& script = app.stage().at("txtcon");
    state.ResumeTiming();
    long run = 0;
    bool left = false;
    while (run < 1'000'000) {
      scenario::ScenarioRunner::tick(app.stage(), platform);
      ++run;
      if (script.currentFrame() != 1) left = true;
      if (left && script.currentFrame() == 1) break;
    }
    ticks += run;
    // Overwritten by each iteration, so it reports the last run, while ticks/s uses the sum of
    // them.
    state.counters["ticks"] = static_cast<double>(run);
  }
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeCourseShortestPace)->Unit(benchmark::kMillisecond);

}  // namespace
