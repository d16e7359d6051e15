// An arrangement may give the parts its screen is read by: the keyboard and the screen reader
// follow the parts of the arrangement on the stage, and the first design's stretched where an
// arrangement gives none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard_focus.h"
#include "app/reader_view.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "temp_content.h"

namespace {

// Two buttons in the lessons column of the first design, one above the other; the upright
// arrangement keeps them so.
const char* const kManifest = R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
  "clipFiles": ["clips.json"],
  "arrangements": [{"name": "upright", "width": 400, "height": 800, "folder": "upright"}]})";
// The buttons span y 100 to 160 and 600 to 660, so a split of the screen at y 400 puts each one
// wholly in a part of its own.
const char* const kClips = R"({"clips": {
  "root": {"frames": 1, "children": [{"name": "upper", "clip": "btn", "x": 20, "y": 100},
                                     {"name": "lower", "clip": "btn", "x": 20, "y": 600}]},
  "btn": {"frames": 1, "button": true,
          "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 60, "h": 60, "color": "#112233"}]}
}})";
// The upright screen read bottom part first.
const char* const kBottomFirst = R"({"regions": [
  {"name": "bottom", "areas": [{"x": 0, "y": 400, "w": 400, "h": 400}]},
  {"name": "top", "areas": [{"x": 0, "y": 0, "w": 400, "h": 400}]}]})";

// The course above; an arrangement's parts are left to each test.
void writeCourse(const TempContent& t) {
  t.write("course.json", kManifest);
  t.write("clips.json", kClips);
  // Both arrangements get the same clips at the same places, so a difference in reading order can
  // come only from their parts.
  t.write("upright/clips.json", kClips);
}

// Both lists are filled with strings of their own, so a Reading outlives the stage it was taken
// from. For these buttons the reader's ids equal the clip paths, which lets one expectation serve
// both lists.
struct Reading {
  std::vector<std::string> tab;     // the keyboard's order
  std::vector<std::string> reader;  // the screen reader's
};

// Does nothing: no test here clicks, the buttons only have to carry a click handler.
void pressed(timeline::Stage&, const timeline::PointerEvent&, int) {}

// Loads the course and builds a stage afresh on each call, so files must be written before it. The
// arrangement must exist, as the lookup's result is dereferenced unchecked. The content is
// declared first and so outlives the stage, which keeps a pointer into it.
Reading readOn(const TempContent& t, const std::string& arrangement) {
  auto content = content::loadCourse(t.dir());
  timeline::Stage stage(*content->root);
  // Goes on before start() makes the root clip, so no clip is live yet that would have to be
  // moved.
  content::putOnStage(stage, *content->arrangement(arrangement));
  stage.start();
  // The handlers wait for start(), as at() reaches only clips that have been made, and go on
  // before either order is read.
  for (const char* button : {"upper", "lower"})
    stage.at(button).on(timeline::PointerEventType::Click,
                        timeline::PointerHandler(&pressed, stage));
  platform::headless::HeadlessPlatform platform;
  course::Course course(stage, platform, *content);
  Reading r;
  for (const timeline::Clip* c : app::tabOrder(stage))
    r.tab.push_back(c->path());
  for (const app::ReaderItem& item : app::readView(course).items)
    r.reader.push_back(item.id);
  return r;
}

TEST(ArrangementReading, TheArrangementOnTheStageIsReadByItsOwnParts) {
  TempContent t;
  writeCourse(t);
  // The part listed first begins at y 400 and holds "lower"; "upper" lies in the second. Reading
  // by position alone would give the opposite order.
  t.write("upright/reading-regions.json", kBottomFirst);
  const std::vector<std::string> bottomFirst = {"lower", "upper"};
  const std::vector<std::string> topFirst = {"upper", "lower"};
  const Reading upright = readOn(t, "upright");
  EXPECT_EQ(upright.tab, bottomFirst);
  EXPECT_EQ(upright.reader, bottomFirst);
  // The first arrangement keeps its own parts, the lessons column top to bottom.
  const Reading desktop = readOn(t, "desktop");
  // The parts file lies in the upright folder alone, so the first design must not pick it up.
  EXPECT_EQ(desktop.tab, topFirst);
  EXPECT_EQ(desktop.reader, topFirst);
}

TEST(ArrangementReading, AnArrangementThatGivesNoPartsIsReadByTheFirstDesignsStretched) {
  TempContent t;
  writeCourse(t);
  auto content = content::loadCourse(t.dir());
  // An empty list is how the loaded arrangement says it was given no parts; the orders below rest
  // on that.
  EXPECT_TRUE(content->arrangement("upright")->readingRegions.empty());
  const Reading upright = readOn(t, "upright");
  // From 1280 x 800 to 400 x 800 the parts shrink across by 400 / 1280 = 0.3125 and keep their
  // heights, so the buttons stay in top to bottom order.
  EXPECT_EQ(upright.tab, (std::vector<std::string>{"upper", "lower"}));
  EXPECT_EQ(upright.reader, upright.tab);
}

TEST(ArrangementReading, TheLoaderKeepsTheGivenPartsInTheirOrder) {
  TempContent t;
  writeCourse(t);
  t.write("upright/reading-regions.json", kBottomFirst);
  auto content = content::loadCourse(t.dir());
  const auto& regions = content->arrangement("upright")->readingRegions;
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(regions.size(), 2u);
  // "bottom" stands first though it lies lower, so a loader that sorted parts by position would
  // fail here.
  EXPECT_EQ(regions[0].name, "bottom");
  EXPECT_EQ(regions[1].name, "top");
  ASSERT_EQ(regions[0].areas.size(), 1u);
  // 400 + 400 = 800 ends exactly on the design's lower edge, which the loader accepts.
  EXPECT_DOUBLE_EQ(regions[0].areas[0].y, 400);
  EXPECT_DOUBLE_EQ(regions[0].areas[0].h, 400);
}

struct BadParts {
  const char* what;
  const char* regions;
  const char* message;  // the start of the load's message
};

// Each row breaks one rule, so the message can be tied to it. In the last, 0 + 1280 passes the
// upright width of 400 while the height of 800 fits, so "x" is the field named; the same area
// would fit the first design.
TEST(ArrangementReading, PartsThatCannotBeReadByStopTheLoadNamingTheField) {
  const BadParts cases[] = {
      {"a part without a name", R"({"regions": [{"areas": [{"x": 0, "y": 0, "w": 9, "h": 9}]}]})",
       "upright/reading-regions.json: (file).regions[0]: \"name\": missing"},
      {"a part named twice",
       R"({"regions": [{"name": "a", "areas": [{"x": 0, "y": 0, "w": 9, "h": 9}]},
                       {"name": "a", "areas": [{"x": 0, "y": 9, "w": 9, "h": 9}]}]})",
       "upright/reading-regions.json: (file).regions[1]: \"name\": \"a\" named twice"},
      {"a part with no area", R"({"regions": [{"name": "a", "areas": []}]})",
       "upright/reading-regions.json: (file).regions[0]: \"areas\": expected at least one area"},
      {"an empty area",
       R"({"regions": [{"name": "a", "areas": [{"x": 0, "y": 0, "w": 0, "h": 9}]}]})",
       "upright/reading-regions.json: (file).regions[0].areas[0]: \"w\": an area must not be "
       "empty"},
      {"an area beyond the arrangement's design",
       R"({"regions": [{"name": "a", "areas": [{"x": 0, "y": 0, "w": 1280, "h": 800}]}]})",
       "upright/reading-regions.json: (file).regions[0].areas[0]: \"x\": reaches beyond the "
       "design of 400 x 800"},
  };
  for (const BadParts& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own for each row, so nothing written for an earlier row can stop this load.
    TempContent t;
    writeCourse(t);
    t.write("upright/reading-regions.json", c.regions);
    const std::string error = t.loadError();
    // Searching from position 0 matches only at the start, so the message may run on after the
    // expected text, while an empty error fails.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
