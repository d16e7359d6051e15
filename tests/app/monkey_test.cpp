// A seeded monkey over the real course: random clicks, taps, pointer over and out, keys, typing
// (invalid UTF-8 too), drags, microphone deliveries, permission answers and lifecycle events on
// whatever clips are live, each sent as a scenario line. After every line the course's
// invariants must hold; a failure prints the script so far, which replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "../conversation/course_run.h"
#include "course/shared_steps.h"

namespace {

class Monkey {
 public:
  explicit Monkey(unsigned seed) : random_(seed) {}

  // The next scenario line, chosen among what the live course offers.
  std::string nextLine(timeline::Stage& stage) {
    std::vector<const timeline::Clip*> shown, clickable, fields, sliders;
    stage.visitPreOrder([&](timeline::Clip& c) {
      if (!stage.shownOnScreen(c) || !c.parent()) return;
      shown.push_back(&c);
      if (!c.handlers(timeline::PointerEventType::Click).empty()) clickable.push_back(&c);
      if (c.isTextField() && c.def().textField->editable) fields.push_back(&c);
      if (c.isSlider()) sliders.push_back(&c);
    });
    auto pick = [&](const std::vector<const timeline::Clip*>& from) {
      return from.empty() ? std::string("/") : from[below(from.size())]->path();
    };
    switch (below(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return "click " + pick(clickable);
      case 4:
        return "click " + pick(shown);
      case 5:
        return "tap " + pick(below(2) ? clickable : shown);
      case 6:
        return (below(2) ? "over " : "out ") + pick(shown);
      case 7: {
        static const std::array<const char*, 8> keys = {"back",  "enter",  "space", "left",
                                                        "right", "escape", "a",     "7"};
        return std::string("key ") + keys[below(keys.size())];
      }
      case 8:
        return "type " + pick(fields) + " " + typedText();
      case 9:
        return "drag " + pick(sliders) + " " + std::to_string(below(200) / 100.0 - 0.5);
      case 10:
        return "mic " + std::to_string(below(4800)) + " " + std::to_string(below(100) / 100.0);
      case 11: {
        static const std::array<const char*, 3> answers = {"granted", "denied", "unknown"};
        return std::string("permission ") + answers[below(answers.size())];
      }
      case 12:
        return below(2) ? "deactivate" : "activate";
      case 13:
        return "tick " + std::to_string(50 + below(250));
      default:
        return "tick " + std::to_string(below(8));
    }
  }

 private:
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  // Letters, a blank, accented and emoji characters, and bytes that are not UTF-8 at all.
  std::string typedText() {
    static const std::array<const char*, 8> pieces = {
        "a", "Z", " x", "\xC3\xA9", "\xF0\x9F\x98\x80", "\x80", "\xF0\x9F\x98", "\xFF"};
    std::string text = "w";
    for (std::size_t i = below(12); i-- > 0;)
      text += pieces[below(pieces.size())];
    return text;
  }

  std::mt19937 random_;
};

// What must hold after every line; empty when it does.
std::string brokenInvariant(CourseRun& run) {
  std::string problem;
  int tracksHeard = 0;
  for (const char* track : course::kTrackPaths) {
    const timeline::Clip* c = run.stage().find(track);
    if (c && timeline::Stage::soundHeard(*c)) ++tracksHeard;
  }
  if (tracksHeard > 1) problem += "two conversation tracks are heard; ";
  run.stage().visitPreOrder([&](timeline::Clip& c) {
    if (c.currentFrame() < 1 || c.currentFrame() > c.def().frameCount)
      problem += c.path() + " stands on frame " + std::to_string(c.currentFrame()) + "; ";
    if (c.isTextField() && c.text().size() > 4u * timeline::TextFieldDef::kMostChars)
      problem += c.path() + " holds more than a field may; ";
  });
  // The microphone is open only for a recording, which runs only in the recorder's panel.
  const timeline::Clip* recorder = run.stage().find("Recordd");
  bool recorderShown = recorder && run.stage().shownOnScreen(*recorder);
  if (run.platform().headlessMicrophone().listening() && !recorderShown)
    problem += "the microphone listens with no recording; ";
  return problem;
}

// A seed, and the arrangement the course is laid out by.
class MonkeyRun : public ::testing::TestWithParam<std::tuple<unsigned, std::string>> {};

TEST_P(MonkeyRun, KeepsTheCourseInvariantsThroughRandomActions) {
  constexpr int kActions = 10'000;
  const auto& [seed, arrangement] = GetParam();
  CourseRun run(arrangement);
  ASSERT_NE(run.content().arrangement(arrangement), nullptr) << arrangement;
  Monkey monkey(seed);
  std::string script;
  for (int i = 0; i < kActions; ++i) {
    std::string line = monkey.nextLine(run.stage());
    script += line + "\n";
    std::string out = run.run(line + "\n");
    std::string problem = out.rfind("error line", 0) == 0 ? "unreadable: " + out : "";
    problem += brokenInvariant(run);
    if (!problem.empty()) {
      auto file = std::filesystem::temp_directory_path() /
                  ("monkey-seed-" + std::to_string(seed) + "-" + arrangement + ".scn");
      std::ofstream(file, std::ios::binary) << script;
      FAIL() << "seed " << seed << " in " << arrangement << ", action " << i + 1 << " (" << line
             << "): " << problem << "\nreplay: english-course --headless --arrangement "
             << arrangement << " --scenario " << file.string() << "\n--- the script ---\n"
             << script;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(App, MonkeyRun,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u),
                                            ::testing::Values("desktop", "tablet",
                                                              "phone-landscape", "phone-portrait")),
                         [](const auto& run) {
                           std::string name = std::get<1>(run.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return "seed" + std::to_string(std::get<0>(run.param)) + "_" + name;
                         });

}  // namespace
