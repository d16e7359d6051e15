#include "scenario/scenario_runner.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace scenario {

using timeline::Clip;

namespace {

// A field's text; for any other clip, the texts its current frame shows, joined by blanks.
std::string shownText(const Clip& clip) {
  if (clip.isTextField()) return clip.text();
  std::string out;
  for (const auto& g : clip.def().graphics) {
    if (g.kind != timeline::Graphic::Kind::Text || !g.frames.contains(clip.currentFrame()))
      continue;
    if (!out.empty()) out += ' ';
    out += g.text;
  }
  return out;
}

// The words a command's line cannot do without: those of its usage after its name, but for an
// optional [WORD] and a TEXT, which may be left empty.
std::size_t wordsNeeded(std::string_view usage) {
  std::istringstream in{std::string(usage)};
  std::string word;
  in >> word;
  std::size_t n = 0;
  while (in >> word && word != "TEXT" && word[0] != '[')
    ++n;
  return n;
}

}  // namespace

ScenarioRunner::ScenarioRunner(timeline::Stage& stage,
                               platform::headless::HeadlessPlatform& platform, std::ostream& out,
                               ScenarioLimits limits)
    : stage_(stage), platform_(platform), out_(out), limits_(limits) {}

void ScenarioRunner::tick(timeline::Stage& stage, platform::headless::HeadlessPlatform& platform) {
  platform.beforeTick();
  stage.tick();
  platform.afterTick();
}

// An empty label is shown as "-", so that the line keeps its fields: "a/b frame=3 label=-
// playing=0 visible=1".
std::string ScenarioRunner::showLine(const timeline::Stage& stage, const std::string& path) {
  const Clip* c = stage.find(path);
  if (!c) return path + " absent";
  std::string label(c->currentLabel());
  return path + " frame=" + std::to_string(c->currentFrame()) +
         " label=" + (label.empty() ? "-" : label) + " playing=" + (c->playing() ? "1" : "0") +
         " visible=" + (c->visible() ? "1" : "0");
}

std::string ScenarioRunner::textLine(const timeline::Stage& stage, const std::string& path) {
  const Clip* c = stage.find(path);
  if (!c) return path + " absent";
  return path + " text=" + quoted(shownText(*c));
}

std::string ScenarioRunner::failuresLine(const timeline::Stage& stage) {
  const timeline::CueFailures& failures = stage.cueFailures();
  if (failures.count == 0) return "failures none";
  std::string line = "failures " + std::to_string(failures.count) + ":";
  for (size_t i = 0; i < failures.messages.size(); ++i)
    line += (i ? "; " : " ") + failures.messages[i];
  return line;
}

// The remembered line has no newline, so it can be compared with a script's text directly. When a
// command prints more than once, the last line is the one that counts.
void ScenarioRunner::print(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
  lastLine_ = line;
}

int ScenarioRunner::run(std::istream& script) {
  // One byte more than a line may hold, and the newline.
  std::vector<char> buffer(limits_.lineBytes + 2);
  bool atEnd = false;
  while (!atEnd) {
    script.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    auto got = static_cast<std::size_t>(script.gcount());
    atEnd = script.eof();
    try {
      // A read error is not the end of the script: a script that cannot be read is unreadable.
      if (script.bad()) throw Unreadable{"the script cannot be read"};
      if (script.fail() && !atEnd) {
        ++lineNumber_;
        throw Unreadable{"a line longer than " + std::to_string(limits_.lineBytes) + " bytes"};
      }
      if (got == 0 && atEnd) break;
      ++lineNumber_;
      std::size_t length = atEnd ? got : got - 1;  // less the newline taken
      if (length > limits_.lineBytes)
        throw Unreadable{"a line longer than " + std::to_string(limits_.lineBytes) + " bytes"};
      runLine(std::string(buffer.data(), length));
    } catch (const Unreadable& e) {
      out_ << "error line " << std::max(lineNumber_, 1) << ": " << e.what << '\n';
      out_.flush();
      return out_ ? 2 : kTraceLost;
    }
    // No line after a lost one is worth running: nobody reads what it finds.
    if (!out_) return kTraceLost;
  }
  if (sawExpect_) {
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
  }
  if (!out_) return kTraceLost;
  return failed_ > 0 ? 1 : 0;
}

void ScenarioRunner::runLine(const std::string& raw) {
  std::string text = trim(raw);
  if (text.empty() || text[0] == '#') return;
  ScenarioLine line(text);
  auto all = commands();
  auto command = std::find_if(all.begin(), all.end(),
                              [&](const Command& c) { return c.name == line.command(); });
  if (command == all.end()) throw Unreadable{"unknown command \"" + line.command() + "\""};
  if (line.words().size() < wordsNeeded(command->usage))
    throw Unreadable{"missing argument: " + std::string(command->usage)};
  // `expect` checks the line of the query just before it; any other command starts afresh.
  if (command->name != "expect") lastLine_.clear();
  command->step(*this, line);
}

void ScenarioRunner::runTicks(const ScenarioLine& line) {
  const auto& words = line.words();
  long long n = words.empty() ? 1 : wholeNumber(words[0]);
  if (n > limits_.ticksPerLine) {
    throw Unreadable{"bad number \"" + words[0] + "\": more than " +
                     std::to_string(limits_.ticksPerLine) + " ticks"};
  }
  if (n > limits_.ticksInAll - ticksRun_) {
    throw Unreadable{"the script's ticks come to more than " + std::to_string(limits_.ticksInAll)};
  }
  ticksRun_ += n;
  for (long long i = 0; i < n; ++i)
    tick(stage_, platform_);
}

Clip* ScenarioRunner::target(const ScenarioLine& line, const std::string& path) {
  Clip* clip = stage_.find(path);
  if (!clip) {
    print(line.command() + " " + path + ": absent");
    return nullptr;
  }
  if (!stage_.shownOnScreen(*clip)) {
    print(line.command() + " " + path + ": hidden");
    return nullptr;
  }
  return clip;
}

}  // namespace scenario
