// Two arrangements of a course must have the same structure: the loader stops at the first
// difference, naming the file, the clip and the field, and takes one that differs only in where
// things stand, their size and their art.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "content/content_error.h"
#include "content/course_content.h"
#include "temp_content.h"

namespace {

// Writes small courses into a temporary folder and loads them to check how a second arrangement is
// held against the first. One clip text serves both; text replacement makes the second differ, and
// the load must either stop with a message that begins as expected or go through. Damage, harmless
// change and broken art are each tried with arrangements loaded at once and left until asked for,
// where a null root shows that one has not loaded. The last test picks an arrangement by the
// screen's shape.
const char* const kManifest = R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
  "clipFiles": ["clips.json"],
  "arrangements": [{"name": "upright", "width": 400, "height": 800, "folder": "upright"}]})";

// The first arrangement; each case below damages a copy of it for the second.
const std::string kClips = R"({"clips": {
  "root": {"frames": 3, "labels": [[2, "two"]],
           "children": [{"name": "btn", "clip": "btn", "x": 100, "y": 50},
                        {"name": "line", "clip": "line", "frames": [2, 3]}]},
  "btn": {"frames": 2, "button": true, "stopFrames": [2],
          "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 40, "h": 40, "color": "#112233"}, {"type": "text", "text": "Play", "size": 12, "x": 0, "y": 40, "w": 40, "h": 14}]},
  "line": {"frames": 1, "textField": {"x": 0, "y": 0, "w": 300, "h": 30, "size": 20, "text": "Hello"}}
}})";

// Changes the first occurrence only, so the searched text has to single out its place: renaming
// "name": "btn" leaves "clip": "btn" beside it alone, and the child still finds its clip. A search
// that finds nothing fails the test and returns the text unchanged, since replacing at npos would
// throw.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One replacement in the clip text and the message it must cause. The description also becomes the
// test's name, so two cases must not share one.
struct Damage {
  const char* what;
  const char* from;
  const char* to;
  const char* message;  // the start of the load's message
};

// The course with its second arrangement damaged as the case says.
class ArrangementDamage : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    t.write("course.json", kManifest);
    t.write("clips.json", kClips);
    // Only the copy in the upright folder is damaged, which is why the expected messages begin
    // with that path.
    t.write("upright/clips.json", replaced(kClips, GetParam().from, GetParam().to));
  }
  // What `load` does stops it with the case's message.
  void expectStopped(const std::function<void()>& load) {
    const Damage& d = GetParam();
    try {
      load();
      ADD_FAILURE() << d.what << ": loaded";
    } catch (const content::ContentError& e) {
      // Searching backwards from position 0 can match only at the very start, so this is a
      // starts-with test. An expected message may therefore break off early, as the one ending in
      // "2 graphics in" does.
      EXPECT_EQ(std::string(e.what()).rfind(d.message, 0), 0u) << d.what << ": " << e.what();
    }
  }
  TempContent t;
};

TEST_P(ArrangementDamage, StopsTheLoadNamingTheFirstDifference) {
  expectStopped([&] { content::loadCourse(t.dir()); });
}

// Left for when it is asked for, the damaged arrangement loads with the course and stops the
// first ask, and every one after it, with the same message; the first arrangement never asks.
TEST_P(ArrangementDamage, StopsTheFirstAskForItWhenLeftForLater) {
  auto course = content::loadCourse(t.dir(), content::SoundFiles::kPresent,
                                    content::Arrangements::kWhenAskedFor);
  // The screen has the first arrangement's own size, so this ask must not load the second; the
  // null root checked below shows that it did not.
  EXPECT_EQ(&course->nearestArrangement(1280, 800), &course->arrangements.front());
  ASSERT_EQ(course->arrangements.size(), 2u);
  EXPECT_EQ(course->arrangements[1].root, nullptr);
  expectStopped([&] { course->arrangement("upright"); });
  // This ask goes by shape instead of by name: 400 x 800 is exactly the design size of upright, so
  // the choice falls on the arrangement that has already failed once.
  expectStopped([&] { course->nearestArrangement(400, 800); });
  // A failed ask must leave the root null, or a half-loaded arrangement could pass for a loaded
  // one.
  EXPECT_EQ(course->arrangements[1].root, nullptr);
}

// Each damaged text has to stay a valid course by itself, so that the comparison is what stops the
// load. The label can move to frame 3, for example, because root has 3 frames.
INSTANTIATE_TEST_SUITE_P(
    Loader, ArrangementDamage,
    ::testing::Values(
        Damage{"a label moved", "[[2, \"two\"]]", "[[3, \"two\"]]",
               "upright/clips.json: clips.root.labels: [3 \"two\"] in upright, [2 \"two\"] in "
               "desktop"},
        Damage{"a child renamed", "\"name\": \"btn\"", "\"name\": \"bttn\"",
               "upright/clips.json: clips.root.children[0].name: \"bttn\" in upright, \"btn\" in "
               "desktop"},
        Damage{"a child's frames", "\"frames\": [2, 3]", "\"frames\": [1, 3]",
               "upright/clips.json: clips.root.children[1].frames: [1, 3] in upright, [2, 3] in "
               "desktop"},
        Damage{"a text changed", "\"text\": \"Play\"", "\"text\": \"Go\"",
               "upright/clips.json: clips.btn.graphics[1].text: \"Go\" in upright, \"Play\" in "
               "desktop"},
        Damage{
            "a graphic left out",
            R"(, {"type": "text", "text": "Play", "size": 12, "x": 0, "y": 40, "w": 40, "h": 14})",
            "", "upright/clips.json: clips.btn.graphics: 1 graphics in upright, 2 graphics in"},
        Damage{"no longer a button", "\"button\": true", "\"button\": false",
               "upright/clips.json: clips.btn.button: false in upright, true in desktop"},
        Damage{"a field's first text", "\"text\": \"Hello\"", "\"text\": \"Hi\"",
               "upright/clips.json: clips.line.textField: display, at most 0 characters, text "
               "\"Hi\" in upright"},
        Damage{"a stop frame dropped", "\"stopFrames\": [2]", "\"stopFrames\": []",
               "upright/clips.json: clips.btn.stopFrames: [] in upright, [2] in desktop"},
        Damage{"a clip of its own", "\"line\": {\"frames\": 1,",
               "\"extra\": {\"frames\": 1}, \"line\": {\"frames\": 1,",
               "upright/clips.json: clips.extra: a clip that desktop lacks"}),
    [](const auto& damage) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "a child's
      // frames" becomes "a_child_s_frames".
      std::string name = damage.param.what;
      for (char& c : name)
        if (c == ' ' || c == '\'') c = '_';
      return name;
    });

TEST(Loader, TakesAnArrangementThatDiffersOnlyInPlaceSizeAndArt) {
  TempContent t;
  t.write("course.json", kManifest);
  t.write("clips.json", kClips);
  // Each replacement works on the result of the one before, so the differences add up in a single
  // file: position and scale here, then text size, colour and field width.
  std::string moved =
      replaced(kClips, "\"x\": 100, \"y\": 50", "\"x\": 10, \"y\": 700, \"scaleX\": 2");
  moved = replaced(moved, "\"size\": 12", "\"size\": 18");
  moved = replaced(moved, "\"color\": \"#112233\"", "\"color\": \"#445566\"");
  moved = replaced(moved, "\"w\": 300", "\"w\": 380");
  t.write("upright/clips.json", moved);
  for (auto when : {content::Arrangements::kAllAtOnce, content::Arrangements::kWhenAskedFor}) {
    auto course = content::loadCourse(t.dir(), content::SoundFiles::kPresent, when);
    ASSERT_EQ(course->arrangements.size(), 2u);
    // In the deferred round this ask is what loads the arrangement, so it has to come before its
    // root is read.
    ASSERT_NE(course->arrangement("upright"), nullptr);
    const content::Arrangement& upright = course->arrangements[1];
    EXPECT_EQ(course->arrangement("upright"), &upright);
    EXPECT_EQ(upright.name, "upright");
    EXPECT_EQ(upright.designWidth, 400);
    ASSERT_NE(upright.root, nullptr);
    // Each arrangement has clips of its own; sharing them would give both the same button
    // position, not 10 in one and 100 in the other.
    EXPECT_NE(upright.root, course->root);
    EXPECT_DOUBLE_EQ(upright.root->placements[0].propertiesAt(1).x, 10);
    EXPECT_DOUBLE_EQ(course->root->placements[0].propertiesAt(1).x, 100);
  }
}

// The 1 x 1 picture with its pixel data swapped for bytes that are no compressed stream, every
// chunk's CRC right: only decoding its pixels finds it broken.
std::string undecodablePng() {
  const std::string png = TempContent::tinyPng();
  // The first two bytes are a valid zlib header. The space after them, 0x20, opens a stored block
  // whose length does not match its complement, so inflating fails at once.
  const std::string data = "\x78\x9c not deflated";
  std::string idat;
  for (int i = 0; i < 4; ++i)
    idat += static_cast<char>(data.size() >> (24 - 8 * i));
  idat += "IDAT" + data;
  // A chunk's CRC covers its type and data but not its length, hence the 4 bytes skipped at the
  // front.
  auto crc = crc32(0, reinterpret_cast<const unsigned char*>(idat.data()) + 4, 4 + data.size());
  for (int i = 0; i < 4; ++i)
    idat += static_cast<char>(crc >> (24 - 8 * i));
  // The first 33 bytes are the 8-byte signature and the 25-byte header chunk; the last 12 are the
  // empty IEND chunk.
  return png.substr(0, 33) + idat + png.substr(png.size() - 12);
}

// Art differs between arrangements: a picture that only a later one shows is decoded when that
// one loads, with the course or when it is first asked for.
TEST(Loader, APictureOfALaterArrangementIsDecodedWhenItLoads) {
  auto showing = [](const std::string& file) {
    return replaced(
        kClips, R"("type": "rect", "x": 0, "y": 0, "w": 40, "h": 40, "color": "#112233")",
        R"("type": "image", "file": ")" + file + R"(", "x": 0, "y": 0, "w": 40, "h": 40)");
  };
  TempContent t;
  t.write("course.json", kManifest);
  t.write("clips.json", showing("art/pic.png"));
  t.write("art/broken.png", undecodablePng());
  t.write("upright/clips.json", showing("art/broken.png"));
  const std::string message =
      "upright/clips.json: clips.btn.graphics[0]: \"file\": "
      "\"art/broken.png\": a PNG file whose pixels cannot be decoded";
  EXPECT_EQ(t.loadError().rfind(message, 0), 0u) << t.loadError();
  // This load must succeed although the broken picture is already in the folder; only the ask
  // below may meet it.
  auto course = content::loadCourse(t.dir(), content::SoundFiles::kPresent,
                                    content::Arrangements::kWhenAskedFor);
  try {
    course->arrangement("upright");
    ADD_FAILURE() << "loaded";
  } catch (const content::ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
  }
}

struct Screen {
  int width, height;
  const char* nearest;
};

class NearestArrangement : public ::testing::TestWithParam<Screen> {};

// The width-to-height ratios are 1.6 for desktop, 1.33 for tablet, 2.16 for side and 0.46 for
// upright. A 768 x 1024 screen, at 0.75, is 1.62 times as wide in shape as upright, while tablet
// is 1.78 times as wide as the screen, so upright wins. The 1 x 1 screen shows that size plays no
// part.
TEST_P(NearestArrangement, IsTheOneWhoseShapeTheScreenStretchesLeast) {
  TempContent t;
  t.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
    "clipFiles": ["clips.json"],
    "arrangements": [{"name": "tablet", "width": 1024, "height": 768, "folder": "a"},
                     {"name": "side", "width": 844, "height": 390, "folder": "b"},
                     {"name": "upright", "width": 390, "height": 844, "folder": "c"}]})");
  // The same clips go to all four arrangements, so their structures agree and the load reaches the
  // choice.
  for (const char* file : {"clips.json", "a/clips.json", "b/clips.json", "c/clips.json"})
    t.write(file, kClips);
  auto course = content::loadCourse(t.dir());
  EXPECT_EQ(course->nearestArrangement(GetParam().width, GetParam().height).name,
            GetParam().nearest)
      << GetParam().width << " x " << GetParam().height;
}

INSTANTIATE_TEST_SUITE_P(Loader, NearestArrangement,
                         ::testing::Values(Screen{1280, 800, "desktop"},
                                           Screen{1920, 1080, "desktop"},
                                           Screen{1024, 768, "tablet"},
                                           Screen{2048, 1536, "tablet"}, Screen{844, 390, "side"},
                                           Screen{2532, 1170, "side"}, Screen{390, 844, "upright"},
                                           Screen{768, 1024, "upright"}, Screen{1, 1, "tablet"}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.width) + "x" +
                                  std::to_string(screen.param.height);
                         });

}  // namespace
