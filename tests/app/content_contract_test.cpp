// The content the logic needs, checked when the app is made: a copy of the built course with one
// name, label or frame count taken away is refused, naming what is missing, before any cue runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "scenario/scenario_runner.h"
#include "temp_content.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path builtAssets() {
  const char* assets = std::getenv("COURSE_ASSETS");
  return assets ? assets : "assets";
}

// The definition placed at `path` of the built course (its first instance), by name.
std::string clipAt(const content::CourseContent& course, const std::string& path) {
  const timeline::ClipDef* def = course.root;
  std::stringstream names(path);
  for (std::string name; std::getline(names, name, '/');) {
    const timeline::ClipDef* next = nullptr;
    for (const auto& placed : def->placements)
      if (placed.name == name && !next) next = placed.clip;
    if (!next) ADD_FAILURE() << "the built course has nothing at " << path;
    if (!next) return "";
    def = next;
  }
  return def->name;
}

json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}
void writeJson(const fs::path& file, const json& j) {
  std::ofstream(file) << j.dump();
}

// A copy of the built course in which `change` edits the definition of the clip at `path`.
struct Damage {
  const char* part;
  const char* path;
  std::function<void(json& clip)> change;
  const char* expected;  // in the message
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.part << " " << d.path << " " << d.expected;
}

std::function<void(json&)> renameInstance(const std::string& name) {
  return [name](json& clip) {
    for (json& child : clip["children"])
      if (child["name"] == name) child["name"] = name + "_renamed";
  };
}
std::function<void(json&)> dropLabel(const std::string& label) {
  return [label](json& clip) {
    json kept = json::array();
    for (const json& pair : clip["labels"])
      if (pair[1] != label) kept.push_back(pair);
    clip["labels"] = kept;
  };
}
// The clip cut down to its first `frames` frames: what stood on the later ones goes or ends
// sooner, so that only the frame count is short.
std::function<void(json&)> framesOf(int frames) {
  return [frames](json& clip) {
    clip["frames"] = frames;
    for (const char* list : {"graphics", "children"}) {
      if (!clip.contains(list)) continue;
      json kept = json::array();
      for (json item : clip[list]) {
        if (item["frames"][0] > frames) continue;
        if (item["frames"][1] > frames) item["frames"][1] = frames;
        kept.push_back(item);
      }
      clip[list] = kept;
    }
  };
}

const Damage kDamages[] = {
    {"course", "", renameInstance("txtcon"), "\"txtcon\": missing"},
    {"course", "timerr", renameInstance("delaytime"), "\"delaytime\": missing"},
    {"course", "mysound2", dropLabel("s124"), "\"labels\": \"s124\": missing"},
    {"shell", "", renameInstance("website"), "\"website\": missing"},
    {"shell", "aboutt", renameInstance("exitt3"), "\"exitt3\": missing on frame 17"},
    {"conversation player", "lessons", renameInstance("lesson3"), "\"lesson3\": missing"},
    {"conversation player", "conver1", dropLabel("l7"), "\"labels\": \"l7\": missing"},
    {"vocabulary panel", "voc", dropLabel("textls4"), "\"labels\": \"textls4\": missing"},
    {"grammar area", "grammar/grammer/stageg/stageg3/gramar3", framesOf(7),
     "\"frames\": 7, where the grammar area needs at least 8"},
    {"grammar area", "grammar/grammer/movieClip_1", renameInstance("movieClip_13"),
     "\"movieClip_13\": missing on frame 150"},
    {"grammar area", "grammar/grammer/movieClip_2/but4/b4", dropLabel("b41"),
     "\"labels\": \"b41\": missing"},
    {"grammar area", "grammar/Gsoundg/l2", dropLabel("l3"), "\"labels\": \"l3\": missing"},
    {"grammar area", "grammar/Gsoundg/l4p3", framesOf(17000),
     "\"frames\": 17000, where the grammar area needs at least 17913"},
    {"vocabulary panel", "voc", renameInstance("voice"), "\"voice\": missing on frame 15"},
    {"vocabulary panel", "voc/voice", dropLabel("w1"), "\"labels\": \"w1\": missing"},
    {"vocabulary panel", "voc/sheet", renameInstance("word1"), "\"word1\": missing"},
    {"quiz", "quizehome", renameInstance("exitt3"), "\"exitt3\": missing on frame 15"},
    {"quiz", "quizehome/levelqiz", renameInstance("input_txt12"), "\"input_txt12\": missing"},
    {"quiz", "quizehome/levelqiz/ansewer", dropLabel("c"), "\"labels\": \"c\": missing"},
    {"voice recorder", "Recordd", renameInstance("rec_btn"), "\"rec_btn\": missing on frame 18"},
    {"voice recorder", "Recordd/mic_none", renameInstance("why"), "\"why\": missing"},
    {"shell", "volume", renameInstance("sc"), "\"sc\": missing"},
    {"conversation player", "continueb", renameInstance("label"), "\"label\": missing"},
    {"conversation player", "transcript", renameInstance("closet"), "\"closet\": missing"},
};

class ContentContract : public testing::TestWithParam<Damage> {};

TEST_P(ContentContract, ADamagedCopyOfTheCourseIsRefusedNamingWhatIsMissing) {
  const Damage& damage = GetParam();
  TempContent copy;
  fs::copy(builtAssets(), copy.dir(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  {
    auto built = content::loadCourse(copy.dir());
    const std::string name = clipAt(*built, damage.path);
    const fs::path file = copy.path(built->clipFiles.at(name));
    json clips = readJson(file);
    damage.change(clips["clips"][name]);
    writeJson(file, clips);
  }
  auto damaged = content::loadCourse(copy.dir());  // the loader alone finds nothing wrong
  platform::headless::HeadlessPlatform platform;
  try {
    app::CourseApp app(*damaged, platform);
    FAIL() << "the damaged course was taken";
  } catch (const content::ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(damage.expected), std::string::npos) << message;
    EXPECT_NE(message.find("the " + std::string(damage.part) + " "), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(OneNameTakenAway, ContentContract, testing::ValuesIn(kDamages));

// Every fault is told, each on a line of its own naming its file, not only the first.
TEST(ContentContract, EveryMissingNameIsToldOnALineOfItsOwn) {
  TempContent copy;
  fs::copy(builtAssets(), copy.dir(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path main = copy.path("layout/main.json");
  json clips = readJson(main);
  renameInstance("txtcon")(clips["clips"]["root"]);
  renameInstance("playb")(clips["clips"]["root"]);
  writeJson(main, clips);
  json manifest = readJson(copy.path("course.json"));
  manifest["tables"].erase("quiz");
  writeJson(copy.path("course.json"), manifest);
  auto damaged = content::loadCourse(copy.dir());
  platform::headless::HeadlessPlatform platform;
  try {
    app::CourseApp app(*damaged, platform);
    FAIL() << "the damaged course was taken";
  } catch (const content::ContentError& e) {
    std::stringstream lines(e.what());
    std::vector<std::string> told;
    for (std::string line; std::getline(lines, line);)
      told.push_back(line);
    ASSERT_EQ(told.size(), 3u) << e.what();
    EXPECT_EQ(told[0],
              "layout/main.json: clips.root: \"children\": \"txtcon\": missing, which the course "
              "needs at txtcon");
    EXPECT_EQ(told[1],
              "layout/main.json: clips.root: \"children\": \"playb\": missing, which the shell "
              "needs at playb");
    EXPECT_EQ(told[2], "course.json: (course).tables: \"quiz\": missing, which the quiz reads");
  }
}

// The marks that show the state on the controls, and the lesson menu's mark, are looked up and
// skipped when absent: a course without any of them is taken, starts and plays a line with no
// step failing.
TEST(ContentContract, ACourseWithoutTheOptionalMarksIsTakenAndRuns) {
  const std::pair<const char*, const char*> marks[] = {
      {"playb", "speaking"}, {"puseb", "halted"},     {"clock", "counting"}, {"s1a", "on"},
      {"s1a", "off"},        {"bluecolor", "chosen"}, {"lessons", "here"}};
  TempContent copy;
  fs::copy(builtAssets(), copy.dir(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  {
    auto built = content::loadCourse(copy.dir());
    for (const auto& [control, mark] : marks) {
      const std::string name = clipAt(*built, control);
      const fs::path file = copy.path(built->clipFiles.at(name));
      json clips = readJson(file);
      json& def = clips["clips"][name];
      const size_t before = def["children"].size();
      json kept = json::array();
      for (const json& child : def["children"])
        if (child["name"] != mark) kept.push_back(child);
      ASSERT_LT(kept.size(), before) << control << " holds no " << mark;
      def["children"] = kept;
      writeJson(file, clips);
    }
  }
  auto unmarked = content::loadCourse(copy.dir());
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app(*unmarked, platform);
  app.start();
  timeline::Stage& stage = app.stage();
  std::ostringstream trace;
  scenario::ScenarioRunner runner(stage, platform, trace);
  std::istringstream play(
      "tick 203\nclick playb\ntick 30\nclick puseb\nclick lessons/lesson2\n"
      "tick 30\nclick bluecolor\nclick s1a\ntick\n");
  ASSERT_EQ(runner.run(play), 0) << trace.str();
  EXPECT_EQ(scenario::ScenarioRunner::failuresLine(stage), "failures none");
  for (const auto& [control, mark] : marks)
    EXPECT_EQ(stage.find(std::string(control) + "/" + mark), nullptr) << control << "/" << mark;
}

void reachNothing(timeline::Stage& stage, const timeline::PointerEvent&, int) {
  stage.at("no/such/clip").play();
}

// The built course, started.
class CueFailures : public testing::Test {
 protected:
  std::unique_ptr<content::CourseContent> course = content::loadCourse(builtAssets());
  platform::headless::HeadlessPlatform platform;
  app::CourseApp app{*course, platform};
  timeline::Stage& stage = (app.start(), app.stage());
};

// A step the content cannot take at run time is counted and its message kept for the
// scenario's `failures`, and said once in the debug log however often it is taken.
TEST_F(CueFailures, AreCountedKeptOnceAndLoggedOnce) {
  EXPECT_EQ(scenario::ScenarioRunner::failuresLine(stage), "failures none");
  timeline::Clip& script = stage.at("txtcon");
  for (int i = 0; i < 3; ++i)
    stage.click(stage.at("playb"));  // each runs to its end
  EXPECT_EQ(scenario::ScenarioRunner::failuresLine(stage), "failures none");
  script.on(timeline::PointerEventType::Click, timeline::PointerHandler(&reachNothing, stage));
  for (int i = 0; i < 3; ++i)
    stage.click(script);
  EXPECT_EQ(scenario::ScenarioRunner::failuresLine(stage),
            "failures 3: nothing at no/such/clip (in the click handler of txtcon)");
  int logged = 0;
  for (const std::string& event : platform.takeEvents())
    logged += event == "log cue failed: nothing at no/such/clip (in the click handler of txtcon)";
  EXPECT_EQ(logged, 1);
}

// A handler the platform calls between ticks is kept to the same account: here the recorder's
// playback completes after its panel was sent back to its closed frame, which holds none of
// the controls that the completion brings back to rest.
TEST_F(CueFailures, OfAHandlerThePlatformCallsAreCountedAndKept) {
  std::ostringstream trace;
  scenario::ScenarioRunner runner(stage, platform, trace);
  std::istringstream recordAndPlay(
      "permission granted\ntick 203\nclick record\ntick 16\nclick Recordd/rec_btn\n"
      "mic 2000 0.5\ntick\nclick Recordd/rec_btn\nclick Recordd/play_btn\ntick\n");
  ASSERT_EQ(runner.run(recordAndPlay), 0) << trace.str();
  ASSERT_EQ(scenario::ScenarioRunner::showLine(stage, "Recordd/play_lab"),
            "Recordd/play_lab frame=2 label=- playing=0 visible=1");
  stage.at("Recordd").gotoAndStop(1);
  std::istringstream toTheEnd("tick 10\n");
  ASSERT_EQ(runner.run(toTheEnd), 0) << trace.str();
  EXPECT_EQ(scenario::ScenarioRunner::failuresLine(stage),
            "failures 1: nothing at Recordd/play_lab (in the completion of the recorder's "
            "playback)");
}

}  // namespace
