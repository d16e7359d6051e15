// english-course: the course player. With no arguments it is the app on SDL2; --headless runs a
// scenario script against the real content without a window or sound card.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "scenario/scenario_runner.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<std::string> scenario;
  std::optional<std::string> contentFolder;
  std::optional<std::string> screenshot;
  long long ticks = 0;
  bool windowed = false;
  std::string size;
};

void usage() {
  std::fprintf(stderr,
               "usage: english-course [--windowed] [--content DIR]\n"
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
    } else if (a == "--scenario" || a == "--content" || a == "--screenshot" || a == "--ticks" || a == "--size") {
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
  std::filesystem::path folder =
      options->contentFolder ? std::filesystem::path(*options->contentFolder) : defaultContentFolder(argv[0]);
  std::unique_ptr<content::CourseContent> course;
  try {
    course = content::loadCourse(folder);
    if (options->headless) {
      if (!options->scenario) {
        usage();
        return 2;
      }
      return runHeadless(*course, *options->scenario);
    }
  } catch (const content::ContentError& e) {
    std::cout << "content error: " << e.what() << std::endl;
    std::cerr << "english-course: the course content cannot be loaded: " << e.what() << std::endl;
    return 3;
  }
  // The windowed app comes with the SDL back end; until then the stage runs headless.
  std::cerr << "english-course: no display back end yet; running the headless stage\n";
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app(*course, platform);
  app.start();
  for (int i = 0; i < 24 * 10; ++i) scenario::ScenarioRunner::tick(app.stage(), platform);
  std::cerr << "english-course: ran " << app.stage().tickCount() << " ticks; root on frame "
            << app.stage().root()->currentFrame() << "\n";
  return 0;
}
