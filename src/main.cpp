// english-course: the course player. With no arguments it is the app on SDL2; --headless runs a
// scenario script against the real content without a window or sound card. Here the logic is
// composed with the back end it runs on; the back ends know nothing of the logic above them.
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/course_app.h"
#include "command_line/whole_number.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/library_error.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_app.h"
#include "scenario/scenario_runner.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include "app/reader_feed.h"
#include "platform/web/arriving_sound.h"
#include "platform/web/browser_hooks.h"
#include "platform/web/reader_hooks.h"
#endif

namespace {

struct Options {
  bool headless = false;
  std::optional<std::string> scenario;
  std::optional<std::string> contentFolder;
  std::optional<std::string> screenshot;
  std::optional<long long> ticks;
  std::optional<std::pair<int, int>> size;
  bool windowed = false;
  bool noState = false;
  std::optional<std::string> arrangement;
};

void usage() {
  std::fprintf(
      stderr,
      "usage: english-course [--windowed] [--no-state] [--content DIR] [--arrangement NAME]\n"
      "       english-course --headless --scenario FILE|- [--content DIR] [--arrangement NAME]\n"
      "       english-course --screenshot FILE --ticks N [--scenario FILE] [--size WxH]\n"
      "                      [--arrangement NAME]\n");
}

// "WxH", each a whole number from 1 to 16384 and nothing else.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  constexpr long long kLargest = 16384;
  std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = command_line::parseWholeNumber(std::string_view(text).substr(0, x), kLargest);
  auto h = command_line::parseWholeNumber(std::string_view(text).substr(x + 1), kLargest);
  if (!w || !h || *w < 1 || *h < 1) return std::nullopt;
  return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

// Each flag belongs to the modes that use it; one given to another mode is refused rather than
// silently ignored.
bool flagsFitTheMode(const Options& o) {
  const bool appFlags = o.windowed || o.noState;
  const bool pictureFlags = o.ticks || o.size;
  if (o.headless) return o.scenario && !o.screenshot && !appFlags && !pictureFlags;
  if (o.screenshot) return !appFlags;
  return !o.scenario && !pictureFlags;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--windowed") {
      o.windowed = true;
    } else if (a == "--no-state") {
      o.noState = true;
    } else if (a == "--scenario" || a == "--content" || a == "--screenshot" || a == "--ticks" ||
               a == "--size" || a == "--arrangement") {
      auto v = value();
      if (!v) return std::nullopt;
      if (a == "--arrangement") o.arrangement = *v;
      if (a == "--scenario") o.scenario = *v;
      if (a == "--content") o.contentFolder = *v;
      if (a == "--screenshot") o.screenshot = *v;
      if (a == "--size" && !(o.size = parseSize(*v))) return std::nullopt;
      if (a == "--ticks" &&
          !(o.ticks = command_line::parseWholeNumber(*v, scenario::ScenarioLimits{}.ticksPerLine)))
        return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!flagsFitTheMode(o)) return std::nullopt;
  return o;
}

// The built content lies beside the program, in assets/.
std::filesystem::path defaultContentFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path() / "assets";
}

// Runs a scenario file ("-": standard input) and returns its exit status; a trace that standard
// output could not take whole is said on standard error, since nobody sees it on the trace.
int runScenario(const content::CourseContent& course, timeline::Stage& stage,
                platform::headless::HeadlessPlatform& platform, const std::string& scenarioFile) {
  int status = 2;
  scenario::ScenarioRunner runner(stage, platform, std::cout);
  runner.allowArrangements([&](const std::string& name) {
    const content::Arrangement* arrangement = course.arrangement(name);
    if (arrangement) content::putOnStage(stage, *arrangement);
    return arrangement != nullptr;
  });
  std::error_code ec;
  if (scenarioFile == "-") {
    status = runner.run(std::cin);
  } else if (std::ifstream in(scenarioFile);
             in && !std::filesystem::is_directory(scenarioFile, ec)) {
    status = runner.run(in);
  } else {
    std::cout << "error line 0: cannot read " << scenarioFile << std::endl;
  }
  if (status == scenario::ScenarioRunner::kTraceLost || !std::cout) {
    std::cerr << "english-course: the scenario's trace is lost: standard output cannot be written"
              << std::endl;
    return scenario::ScenarioRunner::kTraceLost;
  }
  return status;
}

int runHeadless(const content::CourseContent& course, const content::Arrangement& arrangement,
                const std::string& scenarioFile) {
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app(course, platform);
  content::putOnStage(app.stage(), arrangement);
  app.start();
  return runScenario(course, app.stage(), platform, scenarioFile);
}

// A picture of the real content in any state without a display: the logic runs on the
// headless platform (so that a scenario can steer it, its trace on standard output), then
// `ticks` more ticks. The scenario's exit status, or 1 when the picture cannot be made.
int takeScreenshot(const content::CourseContent& course, const content::Arrangement& arrangement,
                   const Options& options) {
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app(course, platform);
  content::putOnStage(app.stage(), arrangement);
  app.start();
  int status = 0;
  if (options.scenario) {
    status = runScenario(course, app.stage(), platform, *options.scenario);
    // A script cut short leaves the course elsewhere than it asked: no picture of that.
    if (status == 2 || status == scenario::ScenarioRunner::kTraceLost) return status;
  }
  for (long long i = 0; i < options.ticks.value_or(0); ++i)
    scenario::ScenarioRunner::tick(app.stage(), platform);
  // A scenario may have put another arrangement on the stage.
  const content::Arrangement* shown = &arrangement;
  for (const content::Arrangement& a : course.arrangements) {
    if (a.root == &app.stage().root()->def()) shown = &a;
  }
  auto [width, height] = options.size.value_or(std::pair{shown->designWidth, shown->designHeight});
  if (!platform::sdl::saveScreenshot(app.stage(), course, *shown, *options.screenshot, width,
                                     height))
    return 1;
  return status;
}

int runApp(const content::CourseContent& course, const content::Arrangement* arrangement,
           const Options& options) {
#if defined(__EMSCRIPTEN__)
  // In a browser the frame loop goes on after this returns to the page, and the stack is
  // reused: the device and the logic live on the heap for as long as the page.
  auto* device = new platform::sdl::SdlApp(
      course, platform::sdl::AppOptions{true, !options.noState, arrangement});
  auto* app = new app::CourseApp(course, device->platform());
  platform::web::exposeClipLines(&scenario::ScenarioRunner::showLine,
                                 &scenario::ScenarioRunner::textLine);
  // The page's layer for screen readers follows the stage through the app's feed.
  static app::ReaderFeed readerFeed(app->course());
  platform::web::exposeReaderChanges([] { return readerFeed.changes(); });
  // The page's sound follows the first frame: a line waits for its track.
  app->stage().setSoundArriving(platform::web::soundArriving);
  app->start();
  platform::web::soundMayCome();
  return device->run(app->stage());
#else
  platform::sdl::SdlApp device(
      course, platform::sdl::AppOptions{options.windowed, !options.noState, arrangement});
  app::CourseApp app(course, device.platform());
  app.start();
  return device.run(app.stage());
#endif
}

// After the course has loaded: the run the options ask for, and its exit status.
int runCourse(const content::CourseContent& course, const Options& options) {
  const content::Arrangement* arrangement = nullptr;
  if (options.arrangement) {
    arrangement = course.arrangement(*options.arrangement);
    if (!arrangement) {
      std::string names;
      for (const content::Arrangement& a : course.arrangements)
        names += (names.empty() ? "" : ", ") + a.name;
      std::cerr << "english-course: the course has no arrangement \"" << *options.arrangement
                << "\" (it has " << names << ")" << std::endl;
      return 2;
    }
  }
  const content::Arrangement& first = course.arrangements.front();
  if (options.headless)
    return runHeadless(course, arrangement ? *arrangement : first, *options.scenario);
  if (options.screenshot)
    return takeScreenshot(course, arrangement ? *arrangement : first, options);
  return runApp(course, arrangement, options);
}

// What `run` returns, or the exit status of its failure: 3 when the content cannot be loaded,
// 1 when the device's libraries fail.
template <class Run>
int reportingFaults(Run run) {
  try {
    return run();
  } catch (const content::ContentError& e) {
    // One line for each fault, so that every one of them is found at once.
    std::istringstream faults(e.what());
    for (std::string fault; std::getline(faults, fault);) {
      std::cout << "content error: " << fault << std::endl;
      std::cerr << "english-course: the course content cannot be loaded: " << fault << std::endl;
    }
    return 3;
  } catch (const platform::sdl::LibraryError& e) {
    std::cerr << "english-course: " << e.what() << std::endl;
    return 1;
  }
}

#if defined(__EMSCRIPTEN__)
// The page's one thread draws nothing and answers nothing while it works: the course loads in
// turns of a few pieces, each turn short enough not to hold the page up, and runs once loaded.
// The page's sound follows its first frame, so a sound file not there yet is taken on trust.
struct PageStart {
  content::CourseLoading loading;
  Options options;
  std::unique_ptr<content::CourseContent> course;  // for as long as the page
};
constexpr double kLoadingTurnMs = 8;

void loadInTurns(void* start) {
  auto& page = *static_cast<PageStart*>(start);
  reportingFaults([&] {
    for (const double until = emscripten_get_now() + kLoadingTurnMs; page.loading.step();) {
      if (emscripten_get_now() >= until) {
        emscripten_async_call(loadInTurns, start, 0);
        return 0;
      }
    }
    page.course = page.loading.take();
    return runCourse(*page.course, page.options);
  });
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures and textures are large blocks made and let go as the screen changes: kept in
  // mappings of their own, each goes back to the system when freed (glibc otherwise raises the
  // threshold after the first free and serves them from a heap that only grows).
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  auto options = parse(argc, argv);
  if (!options) {
    usage();
    return 2;
  }
  std::filesystem::path folder = options->contentFolder
                                     ? std::filesystem::path(*options->contentFolder)
                                     : defaultContentFolder(argv[0]);
#if defined(__EMSCRIPTEN__)
  // The page's frame loop runs on after main has returned, with nothing there to end the page
  // on a damaged arrangement: all are checked first.
  loadInTurns(
      new PageStart{{folder, content::SoundFiles::kArriveLater, content::Arrangements::kAllAtOnce},
                    *options,
                    nullptr});
  return 0;
#else
  // The app loads the arrangement it shows and each other one as the window's shape first asks
  // for it; a scenario or a picture, which may ask for any, checks them all first.
  const auto arrangements = options->headless || options->screenshot
                                ? content::Arrangements::kAllAtOnce
                                : content::Arrangements::kWhenAskedFor;
  return reportingFaults([&] {
    std::unique_ptr<content::CourseContent> course =
        content::loadCourse(folder, content::SoundFiles::kPresent, arrangements);
    return runCourse(*course, *options);
  });
#endif
}
