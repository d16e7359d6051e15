// Scenario scripts against the real built content ($COURSE_ASSETS): every script ends with a
// status of 0, 1 or 2 and the course's clips in a sound state, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "scenario/scenario_runner.h"

namespace {

const content::CourseContent& builtCourse() {
  static const std::unique_ptr<content::CourseContent> loaded = [] {
    const char* assets = std::getenv("COURSE_ASSETS");
    if (!assets) {
      std::fprintf(stderr, "fuzz_scenario: set COURSE_ASSETS to a built content folder\n");
      std::abort();
    }
    return content::loadCourse(assets);
  }();
  return *loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app(builtCourse(), platform);
  app.start();
  // Smaller bounds than the runner's own, so that each script runs in milliseconds; the
  // runner's own are checked by tests.
  scenario::ScenarioLimits limits;
  limits.ticksPerLine = 400;
  limits.ticksInAll = 1500;
  limits.micSamplesWaiting = 100'000;
  limits.lineBytes = 2048;
  std::ostringstream trace;
  scenario::ScenarioRunner runner(app.stage(), platform, trace, limits);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  int status = runner.run(script);
  if (status < 0 || status > 2) std::abort();
  app.stage().visitPreOrder([](timeline::Clip& c) {
    if (c.currentFrame() < 1 || c.currentFrame() > c.def().frameCount) std::abort();
  });
  return 0;
}
