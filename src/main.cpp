// english-course: the course player. With no arguments it is the app on SDL2; --headless runs a
// scenario script against the real content without a window or sound card.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/library_error.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_app.h"
#include "scenario/scenario_runner.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<std::string> scenario;
  std::optional<std::string> contentFolder;
  std::optional<std::string> screenshot;
  long long ticks = 0;
  bool windowed = false;
  bool noState = false;
  std::string size;
};

void usage() {
  std::fprintf(
      stderr,
      "usage: english-course [--windowed] [--no-state] [--content DIR]\n"
      "       english-course --headless --scenario FILE|- [--content DIR]\n"
      "       english-course --screenshot FILE --ticks N [--scenario FILE] [--size WxH]\n");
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
               a == "--size") {
      auto v = value();
      if (!v) return std::nullopt;
      if (a == "--scenario") o.scenario = *v;
      if (a == "--content") o.contentFolder = *v;
      if (a == "--screenshot") o.screenshot = *v;
      if (a == "--size") o.size = *v;
      if (a == "--ticks") {
        try {
          o.ticks = std::stoll(*v);
        } catch (...) {
          return std::nullopt;
        }
        if (o.ticks < 0) return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return o;
}

// "WxH", both at least 1.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 1 ||
      h < 1 || w > 16384 || h > 16384) {
    return std::nullopt;
  }
  return std::pair{w, h};
}

// The built content lies beside the program, in assets/.
std::filesystem::path defaultContentFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path() / "assets";
}

int runHeadless(const content::CourseContent& course, const std::string& scenarioFile) {
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app(course, platform);
  app.start();
  scenario::ScenarioRunner runner(app.stage(), platform, std::cout);
  if (scenarioFile == "-") return runner.run(std::cin);
  std::ifstream in(scenarioFile);
  if (!in) {
    std::cout << "error line 0: cannot read " << scenarioFile << std::endl;
    return 2;
  }
  return runner.run(in);
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    usage();
    return 2;
  }
  std::optional<std::pair<int, int>> size;
  if (!options->size.empty() && !(size = parseSize(options->size))) {
    usage();
    return 2;
  }
  if ((options->headless && options->screenshot) || (options->headless && !options->scenario)) {
    usage();
    return 2;
  }
  std::filesystem::path folder = options->contentFolder
                                     ? std::filesystem::path(*options->contentFolder)
                                     : defaultContentFolder(argv[0]);
  try {
    std::unique_ptr<content::CourseContent> course = content::loadCourse(folder);
    if (options->headless) return runHeadless(*course, *options->scenario);
    if (options->screenshot) {
      platform::sdl::ScreenshotRequest request;
      request.file = *options->screenshot;
      request.ticks = options->ticks;
      request.scenario = options->scenario;
      if (size) std::tie(request.width, request.height) = *size;
      return platform::sdl::takeScreenshot(*course, request);
    }
    return platform::sdl::runApp(*course,
                                 platform::sdl::AppOptions{options->windowed, !options->noState});
  } catch (const content::ContentError& e) {
    std::cout << "content error: " << e.what() << std::endl;
    std::cerr << "english-course: the course content cannot be loaded: " << e.what() << std::endl;
    return 3;
  } catch (const platform::sdl::LibraryError& e) {
    std::cerr << "english-course: " << e.what() << std::endl;
    return 1;
  }
}
