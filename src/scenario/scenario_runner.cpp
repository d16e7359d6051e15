#include "scenario/scenario_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "scenario/number_format.h"

namespace scenario {

using timeline::Clip;

namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string pathName(const Clip& clip) {
  return clip.path();
}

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
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return;

  size_t space = line.find_first_of(" \t");
  const std::string command = line.substr(0, space);
  std::string rest = space == std::string::npos ? std::string() : trim(line.substr(space));

  // Words of the rest of the line.
  std::vector<std::string> words;
  {
    std::istringstream in(rest);
    std::string w;
    while (in >> w)
      words.push_back(w);
  }
  auto need = [&](size_t n, const char* usage) {
    if (words.size() < n) throw Unreadable{"missing argument: " + std::string(usage)};
  };
  auto integer = [&](const std::string& w) {
    long long v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || v < 0)
      throw Unreadable{"bad number \"" + w + "\""};
    return v;
  };
  auto real = [&](const std::string& w) {
    std::optional<double> v = parseReal(w);
    if (!v || !std::isfinite(*v)) throw Unreadable{"bad number \"" + w + "\""};
    return *v;
  };
  // TEXT: the rest of the line after `skipWords` words, or a quoted string.
  auto text = [&](size_t skipWords) {
    std::string t = rest;
    for (size_t i = 0; i < skipWords; ++i) {
      size_t at = t.find_first_of(" \t");
      t = at == std::string::npos ? std::string() : trim(t.substr(at));
    }
    if (t.empty() || t[0] != '"') return t;
    std::string out;
    size_t i = 1;
    for (; i < t.size() && t[i] != '"'; ++i) {
      if (t[i] == '\\' && i + 1 < t.size()) ++i;
      out += t[i];
    }
    if (i >= t.size()) throw Unreadable{"unterminated quoted text"};
    if (!trim(t.substr(i + 1)).empty()) throw Unreadable{"text after the closing quote"};
    return out;
  };
  // A target for click, tap, type and drag: prints why it cannot be used, or gives the clip.
  auto target = [&](const std::string& path) -> Clip* {
    Clip* clip = stage_.find(path);
    if (!clip) {
      print(command + " " + path + ": absent");
      return nullptr;
    }
    if (!stage_.shownOnScreen(*clip)) {
      print(command + " " + path + ": hidden");
      return nullptr;
    }
    return clip;
  };

  if (command != "expect") lastLine_.clear();

  // N ticks (the first word, 1 without one), within the script's bounds.
  auto runTicks = [&] {
    long long n = words.empty() ? 1 : integer(words[0]);
    if (n > limits_.ticksPerLine) {
      throw Unreadable{"bad number \"" + words[0] + "\": more than " +
                       std::to_string(limits_.ticksPerLine) + " ticks"};
    }
    if (n > limits_.ticksInAll - ticksRun_) {
      throw Unreadable{"the script's ticks come to more than " +
                       std::to_string(limits_.ticksInAll)};
    }
    ticksRun_ += n;
    for (long long i = 0; i < n; ++i)
      tick(stage_, platform_);
  };

  if (command == "tick") {
    runTicks();
  } else if (command == "click") {
    need(1, "click PATH");
    if (Clip* c = target(words[0])) stage_.click(*c);
  } else if (command == "tap") {
    need(1, "tap PATH");
    if (Clip* c = target(words[0])) {
      timeline::Rect box = stage_.bounds(*c);
      Clip* hit = box.empty() ? nullptr : stage_.hitTest(box.centre());
      stage_.pointerOver(hit);
      if (hit) stage_.click(*hit);
      stage_.pointerOver(nullptr);
    }
  } else if (command == "over" || command == "out") {
    need(1, "over PATH");
    Clip* c = stage_.find(words[0]);
    if (!c) {
      print(command + " " + words[0] + ": absent");
    } else {
      stage_.pointerOver(command == "over" ? c : nullptr);
    }
  } else if (command == "key") {
    need(1, "key NAME");
    const std::string& name = words[0];
    static const char* const named[] = {"back", "enter", "space", "left", "right", "escape"};
    bool known = name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]));
    for (const char* n : named)
      known = known || name == n;
    if (!known) throw Unreadable{"unknown key \"" + name + "\""};
    timeline::KeyEvent event{name};
    stage_.keyDown(event);
    if (name == "back" && event.defaultCancelled) platform_.backKeyCancelled();
  } else if (command == "type") {
    need(1, "type PATH TEXT");
    if (Clip* c = target(words[0])) {
      if (!c->isTextField() || !c->def().textField->editable) {
        print("type " + words[0] + ": not an editable field");
      } else {
        stage_.focus(*c);
        c->setText(text(1));
      }
    }
  } else if (command == "drag") {
    need(2, "drag PATH VALUE");
    double value = real(words[1]);
    if (Clip* c = target(words[0])) {
      if (!c->isSlider()) {
        print("drag " + words[0] + ": not a slider");
      } else {
        c->dragThumb(value);
      }
    }
  } else if (command == "mic") {
    need(1, "mic N [VALUE]");
    long long n = integer(words[0]);
    float value = words.size() > 1 ? static_cast<float>(real(words[1])) : 0.25f;
    if (static_cast<unsigned long long>(n) >
        limits_.micSamplesWaiting - platform_.microphoneSamplesQueued()) {
      throw Unreadable{"bad number \"" + words[0] + "\": more than " +
                       std::to_string(limits_.micSamplesWaiting) +
                       " samples waiting for the next tick"};
    }
    platform_.queueMicrophone(std::vector<float>(static_cast<size_t>(n), value));
  } else if (command == "permission") {
    need(1, "permission STATUS");
    using platform::PermissionStatus;
    if (words[0] == "granted")
      platform_.headlessMicrophone().setPermission(PermissionStatus::Granted);
    else if (words[0] == "denied")
      platform_.headlessMicrophone().setPermission(PermissionStatus::Denied);
    else if (words[0] == "unknown")
      platform_.headlessMicrophone().setPermission(PermissionStatus::Unknown);
    else
      throw Unreadable{"unknown permission status \"" + words[0] + "\""};
  } else if (command == "deactivate") {
    stage_.deactivate();
  } else if (command == "activate") {
    stage_.activate();
  } else if (command == "show") {
    need(1, "show PATH");
    print(showLine(stage_, words[0]));
  } else if (command == "text") {
    need(1, "text PATH");
    print(textLine(stage_, words[0]));
  } else if (command == "tint") {
    need(1, "tint PATH");
    Clip* c = stage_.find(words[0]);
    if (!c) {
      print(words[0] + " absent");
    } else if (!c->tint()) {
      print(words[0] + " tint=none");
    } else {
      const auto& t = *c->tint();
      print(words[0] + " tint=" + shortest(t.redMultiplier) + "," + shortest(t.greenMultiplier) +
            "," + shortest(t.blueMultiplier) + "," + shortest(t.alphaMultiplier) + "," +
            shortest(t.redOffset) + "," + shortest(t.greenOffset) + "," + shortest(t.blueOffset) +
            "," + shortest(t.alphaOffset));
    }
  } else if (command == "sound") {
    std::string out = "sound";
    stage_.visitPreOrder([&](Clip& c) {
      if (timeline::Stage::soundHeard(c))
        out += " " + pathName(c) + "@" + std::to_string(c.currentFrame());
    });
    print(out == "sound" ? "sound none" : out);
  } else if (command == "section") {
    // The latest label at or before the playhead: on a track, the segment it stands in.
    need(1, "section PATH");
    Clip* c = stage_.find(words[0]);
    if (!c) {
      print(words[0] + " absent");
    } else {
      std::string label(c->def().labelAtOrBefore(c->currentFrame()));
      if (label.empty()) label = "-";
      print(words[0] + " section=" + label + " playing=" + (c->playing() ? "1" : "0"));
    }
  } else if (command == "heard") {
    std::string out = "heard";
    stage_.visitPreOrder([&](Clip& c) {
      if (timeline::Stage::soundHeard(c)) out += " " + pathName(c);
    });
    print(out == "heard" ? "heard none" : out);
  } else if (command == "keep") {
    platform_.headlessStateStore().keep(text(0));
  } else if (command == "kept") {
    const auto& kept = platform_.headlessStateStore().kept();
    print(kept ? "kept " + *kept : "kept none");
  } else if (command == "slowed") {
    auto& slowed = platform_.headlessSlowedSpeech();
    print(slowed.speaking() ? "slowed " + slowed.describe() : "slowed none");
  } else if (command == "moved") {
    // The clips whose frame differs after N ticks, or that came or went meanwhile.
    std::vector<std::pair<std::string, int>> before;
    stage_.visitPreOrder([&](Clip& c) { before.emplace_back(pathName(c), c.currentFrame()); });
    runTicks();
    std::vector<std::pair<std::string, int>> after;
    stage_.visitPreOrder([&](Clip& c) { after.emplace_back(pathName(c), c.currentFrame()); });
    std::string out = "moved";
    for (const auto& now : after) {
      auto was = std::find_if(before.begin(), before.end(),
                              [&](const auto& b) { return b.first == now.first; });
      if (was == before.end() || was->second != now.second) out += " " + now.first;
    }
    for (const auto& was : before) {
      if (std::none_of(after.begin(), after.end(),
                       [&](const auto& a) { return a.first == was.first; }))
        out += " " + was.first;
    }
    print(out == "moved" ? "moved none" : out);
  } else if (command == "playback") {
    auto* sound = platform_.latestDynamicSound();
    auto* ch = sound ? sound->latestChannel() : nullptr;
    std::string last = ch && ch->lastLeft() ? shortest(*ch->lastLeft()) : "-";
    print(std::string("playback playing=") + (ch && ch->playing() ? "1" : "0") +
          " played=" + std::to_string(ch ? ch->framesPlayed() : 0) + " last=" + last);
  } else if (command == "volume") {
    print("volume=" + shortest(platform_.globalSound().volume));
  } else if (command == "failures") {
    print(failuresLine(stage_));
  } else if (command == "events") {
    auto events = platform_.takeEvents();
    std::string out;
    for (const auto& e : events)
      out += (out.empty() ? "" : "; ") + e;
    print(events.empty() ? "events none" : "events " + out);
  } else if (command == "expect") {
    sawExpect_ = true;
    std::string expected = text(0);
    if (expected == lastLine_) {
      ++passed_;
    } else {
      ++failed_;
      out_ << "FAIL line " << lineNumber_ << ": expected " << quoted(expected) << " got "
           << quoted(lastLine_) << '\n';
      out_.flush();
    }
  } else {
    throw Unreadable{"unknown command \"" + command + "\""};
  }
}

}  // namespace scenario
