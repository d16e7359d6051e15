// The commands of the scenario language, each a step of its own, and the table that names them.
// A new command is one more step here and one more row in the table.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scenario/number_format.h"
#include "scenario/scenario_runner.h"

namespace scenario {

using timeline::Clip;

namespace {

// One step of the clock moves it at most about a hundred years.
constexpr long long kLongestClockStepDays = 36500;

// "2026-01-05 09:00", in UTC whatever the machine's time zone.
std::string clockText(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds at{std::chrono::seconds(seconds)};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> time{at - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(time.hours().count()),
                static_cast<long long>(time.minutes().count()));
  return text;
}

}  // namespace

struct ScenarioRunner::Steps {
  using Line = ScenarioLine;

  static void tick(ScenarioRunner& r, const Line& line) { r.runTicks(line); }

  static void click(ScenarioRunner& r, const Line& line) {
    if (Clip* c = r.target(line, line.words()[0])) r.stage_.click(*c);
  }

  static void tap(ScenarioRunner& r, const Line& line) {
    if (Clip* c = r.target(line, line.words()[0])) {
      r.stage_.clearControlFocus();  // the pointer's press hides the keyboard's focus
      timeline::Rect box = r.stage_.bounds(*c);
      Clip* hit = box.empty() ? nullptr : r.stage_.hitTest(box.centre());
      r.stage_.pointerOver(hit);
      if (hit) r.stage_.click(*hit);
      r.stage_.pointerOver(nullptr);
    }
  }

  // The pointer onto the clip, or off it (to nothing).
  static void hover(ScenarioRunner& r, const Line& line, bool onto) {
    Clip* c = r.stage_.find(line.words()[0]);
    if (!c) {
      r.print(line.command() + " " + line.words()[0] + ": absent");
    } else {
      r.stage_.pointerOver(onto ? c : nullptr);
    }
  }
  static void over(ScenarioRunner& r, const Line& line) { hover(r, line, true); }
  static void out(ScenarioRunner& r, const Line& line) { hover(r, line, false); }

  static void key(ScenarioRunner& r, const Line& line) {
    const std::string& name = line.words()[0];
    static const char* const named[] = {"back",   "enter", "space",     "left", "right",
                                        "escape", "tab",   "shift-tab", "up",   "down"};
    bool known = name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]));
    for (const char* n : named)
      known = known || name == n;
    if (!known) throw Unreadable{"unknown key \"" + name + "\""};
    timeline::KeyEvent event{name};
    r.stage_.keyDown(event);
    if (name == "back" && event.defaultCancelled) r.platform_.backKeyCancelled();
  }

  static void type(ScenarioRunner& r, const Line& line) {
    const std::string& path = line.words()[0];
    if (Clip* c = r.target(line, path)) {
      if (!c->isTextField() || !c->def().textField->editable) {
        r.print("type " + path + ": not an editable field");
      } else {
        r.stage_.focus(*c);
        c->setText(line.text(1));
      }
    }
  }

  static void drag(ScenarioRunner& r, const Line& line) {
    const std::string& path = line.words()[0];
    double value = finiteNumber(line.words()[1]);
    if (Clip* c = r.target(line, path)) {
      if (!c->isSlider()) {
        r.print("drag " + path + ": not a slider");
      } else {
        c->dragThumb(value);
      }
    }
  }

  static void mic(ScenarioRunner& r, const Line& line) {
    const auto& words = line.words();
    long long n = wholeNumber(words[0]);
    float value = words.size() > 1 ? static_cast<float>(finiteNumber(words[1])) : 0.25f;
    if (static_cast<unsigned long long>(n) >
        r.limits_.micSamplesWaiting - r.platform_.microphoneSamplesQueued()) {
      throw Unreadable{"bad number \"" + words[0] + "\": more than " +
                       std::to_string(r.limits_.micSamplesWaiting) +
                       " samples waiting for the next tick"};
    }
    r.platform_.queueMicrophone(std::vector<float>(static_cast<size_t>(n), value));
  }

  // The "Say it" practice's control and card, by the paths its contract gives them.
  static constexpr const char* kSayItControl = "sayitb";
  static constexpr const char* kSayItCard = "sayitcard";

  // A click on the control, as Y or a tap gives it.
  static void sayIt(ScenarioRunner& r, const Line& line) {
    if (Clip* c = r.target(line, kSayItControl)) r.stage_.click(*c);
  }

  // Samples as the disk audio driver's microphone file holds them: 32-bit floats, one channel.
  static void micFile(ScenarioRunner& r, const Line& line) {
    const std::string& path = line.words()[0];
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
      samples.push_back(sample);
    if (!in.eof()) throw Unreadable{"cannot read the samples of \"" + path + "\""};
    if (samples.size() > r.limits_.micSamplesWaiting - r.platform_.microphoneSamplesQueued()) {
      throw Unreadable{"\"" + path + "\" holds more than " +
                       std::to_string(r.limits_.micSamplesWaiting) +
                       " samples waiting for the next tick"};
    }
    r.platform_.queueMicrophone(std::move(samples));
  }

  // "Take a part" names, tap by tap, each speaker of the lesson on screen and then none again:
  // taps until the control names the part asked for ("none": "Take a part").
  static void takePart(ScenarioRunner& r, const Line& line) {
    static constexpr const char* kTakePartControl = "takepartb";
    const std::string& name = line.words()[0];
    const std::string wanted = name == "none" ? "Take a part" : "You: " + name;
    Clip* control = r.target(line, kTakePartControl);
    Clip* label = r.stage_.find(std::string(kTakePartControl) + "/label");
    if (!control || !label) return;
    // Every part of a lesson and none: fewer taps than this always come round again.
    constexpr int kMostTaps = 8;
    for (int taps = 0; taps < kMostTaps && label->text() != wanted; ++taps)
      r.stage_.click(*control);
    if (label->text() != wanted) r.print("take-part " + name + ": no such part");
  }

  // A tap on the role-play card's "Hear it back" (or "Stop" while it plays back).
  static void hearBack(ScenarioRunner& r, const Line& line) {
    if (Clip* c = r.target(line, "roleplaycard/hearback")) r.stage_.click(*c);
  }

  static void heardWords(ScenarioRunner& r, const Line&) {
    // The words of a try are found on a background job: the card is read once it is done, as
    // the next tick would find it.
    r.platform_.backgroundJobs().finishAll();
    Clip* card = r.stage_.find(kSayItCard);
    Clip* heard = r.stage_.find(std::string(kSayItCard) + "/heard");
    Clip* unclear = r.stage_.find(std::string(kSayItCard) + "/unclear");
    if (!card || !card->visible() || !heard || !unclear) {
      r.print("heard-words none");
    } else {
      r.print("heard-words " + heard->text() + " | " + unclear->text());
    }
  }

  static void permission(ScenarioRunner& r, const Line& line) {
    using platform::PermissionStatus;
    const std::string& status = line.words()[0];
    auto& microphone = r.platform_.headlessMicrophone();
    if (status == "granted")
      microphone.setPermission(PermissionStatus::Granted);
    else if (status == "denied")
      microphone.setPermission(PermissionStatus::Denied);
    else if (status == "unknown")
      microphone.setPermission(PermissionStatus::Unknown);
    else
      throw Unreadable{"unknown permission status \"" + status + "\""};
  }

  static void deactivate(ScenarioRunner& r, const Line&) { r.stage_.deactivate(); }
  static void activate(ScenarioRunner& r, const Line&) { r.stage_.activate(); }

  static void show(ScenarioRunner& r, const Line& line) {
    r.print(showLine(r.stage_, line.words()[0]));
  }

  static void text(ScenarioRunner& r, const Line& line) {
    r.print(textLine(r.stage_, line.words()[0]));
  }

  static void tint(ScenarioRunner& r, const Line& line) {
    const std::string& path = line.words()[0];
    Clip* c = r.stage_.find(path);
    if (!c) {
      r.print(path + " absent");
    } else if (!c->tint()) {
      r.print(path + " tint=none");
    } else {
      const auto& t = *c->tint();
      r.print(path + " tint=" + shortest(t.redMultiplier) + "," + shortest(t.greenMultiplier) +
              "," + shortest(t.blueMultiplier) + "," + shortest(t.alphaMultiplier) + "," +
              shortest(t.redOffset) + "," + shortest(t.greenOffset) + "," + shortest(t.blueOffset) +
              "," + shortest(t.alphaOffset));
    }
  }

  static void sound(ScenarioRunner& r, const Line&) {
    std::string out = "sound";
    r.stage_.visitPreOrder([&](Clip& c) {
      if (timeline::Stage::soundHeard(c))
        out += " " + c.path() + "@" + std::to_string(c.currentFrame());
    });
    r.print(out == "sound" ? "sound none" : out);
  }

  // The latest label at or before the playhead: on a track, the segment it stands in.
  static void section(ScenarioRunner& r, const Line& line) {
    const std::string& path = line.words()[0];
    Clip* c = r.stage_.find(path);
    if (!c) {
      r.print(path + " absent");
    } else {
      std::string label(c->def().labelAtOrBefore(c->currentFrame()));
      if (label.empty()) label = "-";
      r.print(path + " section=" + label + " playing=" + (c->playing() ? "1" : "0"));
    }
  }

  // What a listener hears: a muted clip plays on in silence, so it is left out; a recording
  // played back (the recorder's, a try, a turn) is "playback".
  static void heard(ScenarioRunner& r, const Line&) {
    std::string out = "heard";
    r.stage_.visitPreOrder([&](Clip& c) {
      if (timeline::Stage::soundHeard(c) && !c.soundMuted()) out += " " + c.path();
    });
    if (r.platform_.anyDynamicSoundPlaying()) out += " playback";
    r.print(out == "heard" ? "heard none" : out);
  }

  static void keep(ScenarioRunner& r, const Line& line) {
    r.platform_.headlessStateStore().keep(line.text(0));
  }

  static void kept(ScenarioRunner& r, const Line&) {
    const auto& kept = r.platform_.headlessStateStore().kept();
    r.print(kept ? "kept " + *kept : "kept none");
  }

  // The review's kept record, set as if read at start, and read back as this run keeps it.
  static void keepReview(ScenarioRunner& r, const Line& line) {
    r.platform_.headlessReviewStore().keep(line.text(0));
  }

  static void keptReview(ScenarioRunner& r, const Line&) {
    const auto& kept = r.platform_.headlessReviewStore().kept();
    r.print(kept ? "keptreview " + *kept : "keptreview none");
  }

  // `clock`: prints the run's own clock; `clock +Nd` (or h, m, s) moves it on.
  static void clock(ScenarioRunner& r, const Line& line) {
    const auto& words = line.words();
    if (words.empty()) {
      r.print("clock " + clockText(r.platform_.now()));
      return;
    }
    const std::string& step = words[0];
    const std::string units = "dhms";
    const long long perUnit[] = {86400, 3600, 60, 1};
    std::size_t unit = step.size() > 2 ? units.find(step.back()) : std::string::npos;
    if (step[0] != '+' || unit == std::string::npos)
      throw Unreadable{"bad clock step \"" + step + "\": +N followed by d, h, m or s"};
    long long n = wholeNumber(step.substr(1, step.size() - 2));
    if (n > kLongestClockStepDays * 86400 / perUnit[unit])
      throw Unreadable{"bad clock step \"" + step + "\": more than " +
                       std::to_string(kLongestClockStepDays) + " days"};
    r.platform_.moveClock(n * perUnit[unit]);
  }

  static void slowed(ScenarioRunner& r, const Line&) {
    auto& slowed = r.platform_.headlessSlowedSpeech();
    r.print(slowed.speaking() ? "slowed " + slowed.describe() : "slowed none");
  }

  // The clips whose frame differs after N ticks, or that came or went meanwhile.
  static void moved(ScenarioRunner& r, const Line& line) {
    std::vector<std::pair<std::string, int>> before;
    r.stage_.visitPreOrder([&](Clip& c) { before.emplace_back(c.path(), c.currentFrame()); });
    r.runTicks(line);
    std::vector<std::pair<std::string, int>> after;
    r.stage_.visitPreOrder([&](Clip& c) { after.emplace_back(c.path(), c.currentFrame()); });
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
    r.print(out == "moved" ? "moved none" : out);
  }

  static void playback(ScenarioRunner& r, const Line&) {
    auto* sound = r.platform_.latestDynamicSound();
    auto* ch = sound ? sound->latestChannel() : nullptr;
    std::string last = ch && ch->lastLeft() ? shortest(*ch->lastLeft()) : "-";
    r.print(std::string("playback playing=") + (ch && ch->playing() ? "1" : "0") +
            " played=" + std::to_string(ch ? ch->framesPlayed() : 0) + " last=" + last);
  }

  static void volume(ScenarioRunner& r, const Line&) {
    r.print("volume=" + shortest(r.platform_.globalSound().volume));
  }
  static void failures(ScenarioRunner& r, const Line&) { r.print(failuresLine(r.stage_)); }

  static void events(ScenarioRunner& r, const Line&) {
    auto events = r.platform_.takeEvents();
    std::string out;
    for (const auto& e : events)
      out += (out.empty() ? "" : "; ") + e;
    r.print(events.empty() ? "events none" : "events " + out);
  }

  // The control that Tab moved to and Enter and Space act on.
  // Between ticks, another arrangement of the content takes the stage, as when a screen turns.
  static void arrange(ScenarioRunner& r, const Line& line) {
    const std::string& name = line.words()[0];
    if (r.arrange_ && r.arrange_(name)) {
      r.print("arrangement " + name);
    } else {
      r.print("arrange " + name + ": unknown");
    }
  }

  static void focus(ScenarioRunner& r, const Line&) {
    Clip* c = r.stage_.focusedControl();
    r.print(c ? "focus " + c->path() : "focus none");
  }

  static void expect(ScenarioRunner& r, const Line& line) {
    r.sawExpect_ = true;
    std::string expected = line.text(0);
    if (expected == r.lastLine_) {
      ++r.passed_;
    } else {
      ++r.failed_;
      r.out_ << "FAIL line " << r.lineNumber_ << ": expected " << quoted(expected) << " got "
             << quoted(r.lastLine_) << '\n';
      r.out_.flush();
    }
  }
};

std::span<const ScenarioRunner::Command> ScenarioRunner::commands() {
  static constexpr Command kCommands[] = {
      {"tick", "tick [N]", &Steps::tick},
      {"click", "click PATH", &Steps::click},
      {"tap", "tap PATH", &Steps::tap},
      {"over", "over PATH", &Steps::over},
      {"out", "out PATH", &Steps::out},
      {"key", "key NAME", &Steps::key},
      {"type", "type PATH TEXT", &Steps::type},
      {"drag", "drag PATH VALUE", &Steps::drag},
      {"mic", "mic N [VALUE]", &Steps::mic},
      {"permission", "permission STATUS", &Steps::permission},
      {"say-it", "say-it", &Steps::sayIt},
      {"mic-file", "mic-file PATH", &Steps::micFile},
      {"heard-words", "heard-words", &Steps::heardWords},
      {"take-part", "take-part NAME", &Steps::takePart},
      {"hear-back", "hear-back", &Steps::hearBack},
      {"deactivate", "deactivate", &Steps::deactivate},
      {"activate", "activate", &Steps::activate},
      {"show", "show PATH", &Steps::show},
      {"text", "text PATH", &Steps::text},
      {"tint", "tint PATH", &Steps::tint},
      {"sound", "sound", &Steps::sound},
      {"section", "section PATH", &Steps::section},
      {"heard", "heard", &Steps::heard},
      {"keep", "keep TEXT", &Steps::keep},
      {"kept", "kept", &Steps::kept},
      {"slowed", "slowed", &Steps::slowed},
      {"keepreview", "keepreview TEXT", &Steps::keepReview},
      {"keptreview", "keptreview", &Steps::keptReview},
      {"clock", "clock [+N(d|h|m|s)]", &Steps::clock},
      {"moved", "moved [N]", &Steps::moved},
      {"playback", "playback", &Steps::playback},
      {"focus", "focus", &Steps::focus},
      {"arrange", "arrange NAME", &Steps::arrange},
      {"volume", "volume", &Steps::volume},
      {"failures", "failures", &Steps::failures},
      {"events", "events", &Steps::events},
      {"expect", "expect TEXT", &Steps::expect},
  };
  return kCommands;
}

}  // namespace scenario
