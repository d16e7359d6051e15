// What a line cue costs on the device's own platform, the kept place included: the whole course
// on the SDL platform (its audio on SDL's dummy driver) keeping the place in a state file on the
// disk, the script stepped between two lines and one tick of the platform's between-tick work
// after each, as the frame loop runs it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/state_file.h"
#include "temp_content.h"

namespace {

void BM_LineCueKeepingThePlace(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto content = content::loadCourse(COURSE_BUILT_CONTENT);
  TempContent folder;
  // Argument 0: a run that keeps nothing (--no-state), for the cue's cost without the place.
  std::unique_ptr<platform::StateStore> kept;
  if (state.range(0)) kept = std::make_unique<platform::sdl::StateFile>(folder.path("place.json"));
  platform::sdl::SdlPlatform platform(content->folder, content->framesPerSecond, std::move(kept));
  app::CourseApp app(*content, platform);
  app.start();
  timeline::Stage& stage = app.stage();
  for (int i = 0; i < 203; ++i) {
    platform.beforeTick();
    stage.tick();
  }
  timeline::Clip& script = stage.at("txtcon");
  int line = 1;
  for (auto _ : state) {
    // Each cue keeps a place that differs from the one before.
    line = line == 1 ? 2 : 1;
    script.gotoAndStop(line);
    platform.beforeTick();
  }
  state.counters["cues/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineCueKeepingThePlace)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
