// The arranger lays the first arrangement's clip files out again: the root's children are
// stretched to the new design unless the source places them, later keys follow the first, and a
// source that names what is not there, or asks to change what the logic sees, stops the build
// naming it.
#include <gtest/gtest.h>

#include <string>

#include "arrangement_source.h"

namespace {

using Json = nlohmann::ordered_json;

// The input that the expected numbers below are worked from. The panel's key at frame 2 gives only
// an x, 200 to the right of where the panel starts, and `bg` has neither place nor scale of its
// own. The texts are of size 12 in `card` and 20 in `line`, which is a field and not a graphic.
const char* const kClips = R"({"clips": {
  "root": {"frames": 2, "children": [
    {"name": "bg", "clip": "bg"},
    {"name": "panel", "clip": "card", "x": 100, "y": 80, "keys": [{"frame": 2, "x": 300}]}]},
  "bg": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 1280, "h": 800}]},
  "card": {"frames": 1, "graphics": [{"type": "text", "text": "Hi", "size": 12, "x": 0, "y": 0, "w": 50, "h": 20}]},
  "line": {"frames": 1, "textField": {"x": 0, "y": 0, "w": 300, "h": 40, "size": 20}}
}})";

// Reads the source and lays `kClips` out by it, from a first design of 1280 x 800 whose root clip
// is `root`. An error from either step passes through to the caller, so the fault cases can use
// this for bad sources of both kinds. The name `small.json` matters: the expected messages begin
// with it.
std::vector<std::pair<std::string, Json>> arranged(const std::string& source) {
  auto arrangement = arranger::readArrangementSource("small.json", nlohmann::json::parse(source));
  return arranger::arrangeClipFiles({{"clips.json", Json::parse(kClips)}}, arrangement, 1280, 800,
                                    "root");
}

TEST(Arranger, StretchesWhatTheSourceLeavesAndPlacesWhatItNames) {
  // The new design is half as wide and twice as high as 1280 x 800, so a mix-up of the two axes
  // would show. The source names `panel` but not `bg`, which puts one child on each side of the
  // rule.
  auto files = arranged(R"({"width": 640, "height": 1600, "clips": {
    "root": {"children": {"panel": {"x": 10, "y": 20, "scale": 2}}},
    "card": {"graphics": {"0": {"size": 18, "w": 90}}}}})");
  // One file went in, so one must come out; the lines below index `files[0]` and could not run on
  // an empty result.
  ASSERT_EQ(files.size(), 1u);
  const Json& clips = files[0].second["clips"];
  const Json& bg = clips["root"]["children"][0];
  // 640 / 1280 = 0.5 across and 1600 / 800 = 2 down, on a child that had no scale written at all.
  EXPECT_DOUBLE_EQ(bg["scaleX"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(bg["scaleY"].get<double>(), 2);
  const Json& panel = clips["root"]["children"][1];
  EXPECT_DOUBLE_EQ(panel["x"].get<double>(), 10);
  // The single `scale` of the source comes out as the clip file's `scaleX`.
  EXPECT_DOUBLE_EQ(panel["scaleX"].get<double>(), 2);
  // The slide to the right keeps its length in the panel's new size.
  EXPECT_DOUBLE_EQ(panel["keys"][0]["x"].get<double>(), 10 + 200 * 2);
  // The key held no y before; it now carries the panel's new 20, not the old 80.
  EXPECT_DOUBLE_EQ(panel["keys"][0]["y"].get<double>(), 20);
  const Json& text = clips["card"]["graphics"][0];
  EXPECT_DOUBLE_EQ(text["size"].get<double>(), 18);
  EXPECT_DOUBLE_EQ(text["w"].get<double>(), 90);
  // Setting size and width leaves the fields beside them in place.
  EXPECT_EQ(text["text"], "Hi");
}

// One rule lays out the same box on every page of a clip: the graphics that match all its fields
// change, the others stay, and a second rule matches what the first arrangement has.
TEST(Arranger, ChangesEveryGraphicThatARuleMatches) {
  // The first two texts share one box on different frames; the third stands at y 350, the very
  // place the first rule moves the others to.
  const char* const pages = R"({"clips": {"root": {"frames": 2}, "page": {"frames": 2, "graphics": [
    {"type": "text", "text": "One", "frames": [1, 1], "x": 200, "y": 280, "w": 880, "h": 60},
    {"type": "text", "text": "Two", "frames": [2, 2], "x": 200, "y": 280, "w": 880, "h": 60},
    {"type": "text", "text": "Hint", "frames": [1, 2], "x": 200, "y": 350, "w": 880, "h": 50}]}}})";
  // Order is the trap here. If the second rule looked at values the first had already written,
  // "One" and "Two" would go 280, 350, 450 and end up on top of "Hint".
  auto arrangement = arranger::readArrangementSource(
      "small.json", nlohmann::json::parse(R"({"width": 390, "height": 844, "clips": {"page": {
        "graphicsWhere": [{"match": {"y": 280}, "set": {"x": 20, "y": 350, "w": 350, "h": 90}},
                          {"match": {"y": 350}, "set": {"x": 20, "y": 450}}]}}})"));
  auto files = arranger::arrangeClipFiles({{"pages.json", Json::parse(pages)}}, arrangement, 1280,
                                          800, "root");
  const Json& g = files[0].second["clips"]["page"]["graphics"];
  for (int i : {0, 1}) {
    EXPECT_DOUBLE_EQ(g[i]["x"].get<double>(), 20);
    // Still 350 and not 450: the second rule did not pick up what the first had moved.
    EXPECT_DOUBLE_EQ(g[i]["y"].get<double>(), 350);
    EXPECT_DOUBLE_EQ(g[i]["w"].get<double>(), 350);
  }
  EXPECT_DOUBLE_EQ(g[2]["y"].get<double>(), 450);
  // The second rule sets no width, so the old 880 stays, though the new design is only 390 wide.
  EXPECT_DOUBLE_EQ(g[2]["w"].get<double>(), 880);
  EXPECT_EQ(g[1]["text"], "Two");
}

// A list's rows are one clip each: a key ending in a star lays out every clip its name begins,
// and a key naming one of them itself lays that one out instead.
TEST(Arranger, LaysOutEveryClipThatAStarredKeyBegins) {
  // `row2` has a height of its own to show that fields not set survive, `rower` shows that the
  // star stands for letters as well as digits, and `other` must stay untouched.
  const char* const rows = R"({"clips": {"root": {"frames": 1},
    "row1": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 562, "h": 77}]},
    "row2": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 562, "h": 95}]},
    "row3": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 562, "h": 77}]},
    "rower": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 562, "h": 77}]},
    "other": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 562, "h": 77}]}}})";
  // Both keys fit `row3`. The order they are written in cannot settle which one wins, since
  // `nlohmann::json` keeps an object's keys sorted.
  auto arrangement = arranger::readArrangementSource(
      "small.json", nlohmann::json::parse(R"({"width": 844, "height": 390, "clips": {
        "row*": {"graphics": {"0": {"w": 600}}}, "row3": {"graphics": {"0": {"w": 300}}}}})"));
  auto files = arranger::arrangeClipFiles({{"rows.json", Json::parse(rows)}}, arrangement, 1280,
                                          800, "root");
  const Json& clips = files[0].second["clips"];
  for (const char* name : {"row1", "row2", "rower"})
    EXPECT_DOUBLE_EQ(clips[name]["graphics"][0]["w"].get<double>(), 600) << name;
  EXPECT_DOUBLE_EQ(clips["row2"]["graphics"][0]["h"].get<double>(), 95);
  EXPECT_DOUBLE_EQ(clips["row3"]["graphics"][0]["w"].get<double>(), 300);
  // Neither key fits this name, so its width is neither set nor stretched to the new design.
  EXPECT_DOUBLE_EQ(clips["other"]["graphics"][0]["w"].get<double>(), 562);
}

// A screen that shows the design smaller raises the texts under a least size to it, and leaves
// the larger ones as they are.
TEST(Arranger, RaisesEveryTextUnderTheLeastSizeToIt) {
  // The least size asked for, then the sizes expected of the card's text (12 before) and of the
  // line's field (20 before). The three cases put the least between the two sizes, above both and
  // below both.
  struct Case {
    double least;
    double cardText;
    double lineField;
  };
  for (Case c : {Case{15, 15, 20}, Case{22, 22, 22}, Case{10, 12, 20}}) {
    SCOPED_TRACE(c.least);
    // `std::to_string` writes 15 as `15.000000`, which JSON reads as a number. The source has no
    // `clips` here, so the least size must work without any clip being named. The design is
    // halved, yet the sizes are compared as written: 20 stays 20 under a least of 15.
    auto files = arranged(R"({"width": 640, "height": 400, "leastTextSize": )" +
                          std::to_string(c.least) + "}");
    const Json& clips = files[0].second["clips"];
    EXPECT_DOUBLE_EQ(clips["card"]["graphics"][0]["size"].get<double>(), c.cardText);
    EXPECT_DOUBLE_EQ(clips["line"]["textField"]["size"].get<double>(), c.lineField);
    // A rectangle has no text size and must not be given one.
    EXPECT_FALSE(clips["bg"]["graphics"][0].contains("size"));
  }
}

// `what` also becomes the test's name, so it must be unique and keep to letters, digits and
// underscores. `message` is the whole error text, not a part of it.
struct Fault {
  const char* what;
  const char* source;
  const char* message;
};

class ArrangerFault : public ::testing::TestWithParam<Fault> {};

// `FAIL` is reached only if nothing was thrown. An exception of another type is not caught here,
// and GoogleTest reports it as a failure.
TEST_P(ArrangerFault, StopsNamingIt) {
  try {
    arranged(GetParam().source);
    FAIL() << GetParam().what << ": arranged";
  } catch (const arranger::ArrangeError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message) << GetParam().what;
  }
}

// Each source has a single fault, so the message can only be about that one. The path in it leads
// to the exact spot, down to the index of a rule or graphic. An empty entry such as `"nope": {}`
// is a fault too, although it would change nothing.
INSTANTIATE_TEST_SUITE_P(
    Arranger, ArrangerFault,
    ::testing::Values(
        Fault{"no_such_clip", R"({"width": 400, "height": 800, "clips": {"nope": {}}})",
              "small.json: clips.nope: no clip of that name"},
        Fault{"a_starred_key_beginning_no_clip",
              R"({"width": 400, "height": 800, "clips": {"nope*": {}}})",
              "small.json: clips.nope*: no clip of that name"},
        Fault{
            "no_such_child",
            R"({"width": 400, "height": 800, "clips": {"root": {"children": {"nope": {"x": 1}}}}})",
            "small.json: clips.root.children: no child \"nope\""},
        Fault{"no_such_graphic",
              R"({"width": 400, "height": 800, "clips": {"card": {"graphics": {"3": {"w": 1}}}}})",
              "small.json: clips.card.graphics.3: no such graphic"},
        Fault{
            "a_text_changed",
            R"({"width": 400, "height": 800, "clips": {"card": {"graphics": {"0": {"text": "Ho"}}}}})",
            "small.json: clips.card.graphics.0: \"text\" is not something an arrangement may "
            "change"},
        Fault{
            "a_child_hidden",
            R"({"width": 400, "height": 800, "clips": {"root": {"children": {"bg": {"visible": false}}}}})",
            "small.json: clips.root.children.bg: \"visible\" is not something an arrangement "
            "may change"},
        Fault{"a_rule_matching_nothing",
              R"({"width": 400, "height": 800, "clips": {"card": {"graphicsWhere": [
                {"match": {"y": 5}, "set": {"w": 1}}]}}})",
              "small.json: clips.card.graphicsWhere.0: matches no graphic"},
        Fault{"a_rule_changing_a_text",
              R"({"width": 400, "height": 800, "clips": {"card": {"graphicsWhere": [
                {"match": {"y": 0}, "set": {"text": "Ho"}}]}}})",
              "small.json: clips.card.graphicsWhere.0.set: \"text\" is not something an "
              "arrangement may change"},
        Fault{"no_field",
              R"({"width": 400, "height": 800, "clips": {"card": {"textField": {"w": 1}}}})",
              "small.json: clips.card.textField: the clip has none"},
        Fault{"least_text_size_not_a_number",
              R"({"width": 400, "height": 800, "leastTextSize": "big"})",
              "small.json: \"leastTextSize\": expected a number of design pixels"},
        Fault{"no_size", R"({"width": 400, "clips": {}})",
              "small.json: \"height\": expected a whole number"}),
    [](const auto& fault) { return std::string(fault.param.what); });

}  // namespace
