#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "scenario/scenario_line.h"
#include "timeline/stage.h"

namespace scenario {

// What one script may ask for; beyond it a line is unreadable (status 2), so that no script
// can run for days or exhaust memory.
struct ScenarioLimits {
  long long ticksPerLine = 1'000'000;         // over eleven hours of the course
  long long ticksInAll = 100'000'000;         // the script's ticks together
  std::size_t micSamplesWaiting = 4'800'000;  // delivered before the next tick: 100 s at 48 kHz
  std::size_t lineBytes = 64 * 1024;
};

// Runs a scenario script against the stage on the headless platform and prints its trace. The
// language is a fixed interface: commands are only ever added.
class ScenarioRunner {
 public:
  ScenarioRunner(timeline::Stage& stage, platform::headless::HeadlessPlatform& platform,
                 std::ostream& out, ScenarioLimits limits = {});

  // The trace could not be written whole (a full disk): whatever the script found is lost.
  static constexpr int kTraceLost = 4;

  // Runs the script to its end (or to the first line it cannot read, or until its trace cannot
  // be written). Returns the exit status: 0 all expectations held, 1 one failed, 2 a line could
  // not be read (a read error of the script itself included), kTraceLost the trace is lost.
  int run(std::istream& script);

  // The step the runner takes for `tick`: between-tick events, the tick, the output's share.
  static void tick(timeline::Stage& stage, platform::headless::HeadlessPlatform& platform);

  // What `show PATH` prints: "PATH frame=F label=L playing=0|1 visible=0|1", or "PATH absent".
  static std::string showLine(const timeline::Stage& stage, const std::string& path);
  // What `text PATH` prints: "PATH text=\"...\"", or "PATH absent".
  static std::string textLine(const timeline::Stage& stage, const std::string& path);
  // What `failures` prints: "failures none", or "failures N: MESSAGE; MESSAGE..." with the count
  // of every cue or handler cut short and each distinct message once.
  static std::string failuresLine(const timeline::Stage& stage);

  // One command of the language: its name, its line as a missing argument names it ("drag PATH
  // VALUE": the words in capitals must be there, but for an optional [WORD] and a TEXT, which may
  // be empty) and the step it takes.
  struct Command {
    std::string_view name;
    std::string_view usage;
    void (*step)(ScenarioRunner& runner, const ScenarioLine& line);
  };
  // Every command the runner takes: the language's own and the queries it adds.
  static std::span<const Command> commands();

 private:
  struct Steps;  // each command's step, with the runner's state at hand

  void runLine(const std::string& line);
  void print(const std::string& line);
  // N ticks (the line's first word, 1 without one), within the script's bounds.
  void runTicks(const ScenarioLine& line);
  // A target for click, tap, type and drag: prints why it cannot be used, or gives the clip.
  timeline::Clip* target(const ScenarioLine& line, const std::string& path);

  timeline::Stage& stage_;
  platform::headless::HeadlessPlatform& platform_;
  std::ostream& out_;
  ScenarioLimits limits_;
  long long ticksRun_ = 0;
  int lineNumber_ = 0;
  std::string lastLine_;
  int passed_ = 0;
  int failed_ = 0;
  bool sawExpect_ = false;
};

}  // namespace scenario
