// The builder's clip writer: what it writes, the app's loader reads back as the definition it
// was made from, field for field; and it refuses a definition the loader could not give back.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "built_content.h"
#include "clip_def_difference.h"
#include "course_builder/clip_writer.h"
#include "temp_content.h"

namespace {

using builder::ClipFile;
using builder::colour;
using timeline::ClipDef;
using timeline::Graphic;
using timeline::KeyFrame;

// Loads `file` as the only clip file of a course whose root is "root".
std::unique_ptr<content::CourseContent> loadBack(const TempContent& folder, const ClipFile& file) {
  return folder.course(file.json().dump(1));
}

// Compares by name each clip as made with the clip as loaded. An empty string from
// ClipDefDifference::of means no difference, so on a failure the printed value is the first thing
// to read.
void expectLoadedAsMade(const ClipFile& file, const content::CourseContent& loaded,
                        const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const ClipDef* back = loaded.clip(name);
    // A missing clip ends this helper here, because the next line dereferences back. Names later
    // in the list then go unchecked, while the calling test carries on.
    ASSERT_NE(back, nullptr) << name;
    EXPECT_EQ(ClipDefDifference::of(file.at(name), *back), "") << name;
  }
}

// Each clip holds what one case is about; values the loader takes by default stand next to ones
// that differ from it, so that a field left out where it should not be comes back changed.
TEST(ClipWriter, WhatItWritesLoadsBackAsItWasMade) {
  ClipFile file;
  // The references that add returns are used again further down, when root places these clips, so
  // adding a clip must not move the ones already in the file.
  ClipDef& plain = file.add("plain");

  ClipDef& rects = file.add("rects", 4);
  // The spans count both ends: with 4 frames, 1 to 4 is the whole clip, 2 to 3 its inside and 4 to
  // 4 its last frame alone.
  rects.graphics = {
      builder::onFrames(builder::rectGraphic({0, 0, 10, 10}, colour("#808080")), 1, 4),
      builder::onFrames(builder::rectGraphic({-3.5, 2.25, 0, 7}, colour("#0f1c2899"), 4.5), 2, 3),
      builder::onFrames(builder::rectGraphic({1e4, -1e4, 99999, 1}, colour("#FFFFFF00"), 0), 4, 4),
  };

  ClipDef& texts = file.add("texts", 2);
  Graphic marked =
      builder::textGraphic({0, 0, 300, 40}, "Where is the lift?", 24, colour("#000000"));
  marked.frames = {1, 2};
  // Offsets count from 0 and the end is one past the last character: 0 to 5 covers "Where" and 13
  // to 17 covers "lift", without the question mark.
  marked.marks = {{0, 5, colour("#f2b54470"), 5, 3}, {13, 17, colour("#ffff0080"), 0, 0}};
  Graphic runs = builder::runsGraphic({10, 20, 400, 58},
                                      {{"It's ", false, colour("#000000")},
                                       {"quiet", true, colour("#c4501b")},
                                       {" and green.", false, colour("#000000")}},
                                      22.5, colour("#000000"));
  runs.frames = {2, 2};
  Graphic styledRuns = builder::runsGraphic(
      {0, 0, 10, 10}, {{"a", true, colour("#123456")}, {"\u00e9", false, colour("#654321")}}, 20,
      colour("#123456"));
  // The graphic is bold while its second run is not, so the graphic's own flag and those of its
  // runs have to be written separately.
  styledRuns.bold = true;
  for (auto align : {Graphic::Align::Left, Graphic::Align::Centre, Graphic::Align::Right}) {
    texts.graphics.push_back(
        builder::onFrames(builder::textGraphic({1, 2, 3, 4}, "Lesson 1 \u00b7 Hello", 26,
                                               colour("#ffffff"), true, align),
                          1, 1));
  }
  texts.graphics.push_back(marked);
  texts.graphics.push_back(runs);
  texts.graphics.push_back(builder::onFrames(styledRuns, 1, 2));

  ClipDef& button = file.add("button");
  button.button = true;
  button.autoPlay = false;
  // The four rectangles differ in nothing but their state, so a state that is lost or swapped
  // shows up as a difference.
  for (auto state : {Graphic::ButtonState::Any, Graphic::ButtonState::Up,
                     Graphic::ButtonState::Over, Graphic::ButtonState::Down}) {
    button.graphics.push_back(builder::rectGraphic({0, 0, 150, 56}, colour("#2f6f9f"), 14));
    button.graphics.back().state = state;
  }
  button.graphics.push_back(builder::imageGraphic({8, 8, 28, 28}, "art/pic.png"));

  ClipDef& fields = file.add("field");
  // A text field with nothing but default values must still come back as a text field, not as a
  // clip without one. The slider below makes the same demand.
  fields.textField = timeline::TextFieldDef{};
  ClipDef& typed = file.add("typedField");
  typed.textField = {
      true, 16, {200, 430, 300, 60}, 30, true, colour("#23405a"), colour("#ffffff"), "Wh\u00e9re"};

  ClipDef& slider = file.add("slider");
  slider.slider = timeline::SliderDef{};
  ClipDef& tall = file.add("tallSlider");
  tall.slider = {{5, 6, 20, 300}, -2.5, 7, 0.25, 30, colour("#010203"), colour("#fefdfc")};

  ClipDef& root = file.add("root", 30);
  builder::addLabel(root, 1, "start");
  builder::addLabel(root, 17, "closing");
  root.stopFrames = {1, 4, 30};
  root.placements.push_back(builder::placed("plain", plain, 1, 30));
  root.placements.push_back(builder::placed("rects", rects, 3, 30, -4000, 24, 0));
  // back() is the placement pushed last, so all keys of "rects" have to be added before the next
  // push_back.
  builder::addKey(root.placements.back(), 14, [](KeyFrame& k) {
    k.y = 0;
    k.alpha = 0.85;
  });
  // This callback sets nothing, yet the key must come back as a key of its own and not be dropped
  // as redundant.
  builder::addKey(root.placements.back(), 17, [](KeyFrame&) {});
  builder::addKey(root.placements.back(), 30, [](KeyFrame& k) {
    k.scaleX = 0.5;
    k.scaleY = -2;
    k.alpha = 0;
  });
  root.placements.push_back(builder::placed("texts", texts, 2, 2, 304.5, 110));
  // One clip is placed twice under one name, on frame 1 and then on 2 to 30, so the spans never
  // overlap. Each placement turns off a different flag, which shows that the flags are kept per
  // placement.
  root.placements.push_back(builder::placed("button", button, 1, 1));
  root.placements.back().visible = false;
  root.placements.push_back(builder::placed("button", button, 2, 30));
  root.placements.back().pointerEvents = false;
  for (const char* name : {"field", "typedField", "slider", "tallSlider"})
    root.placements.push_back(builder::placed(name, file.at(name), 1, 30, 1, 1, 1));

  TempContent folder;
  auto loaded = loadBack(folder, file);
  expectLoadedAsMade(
      file, *loaded,
      {"plain", "rects", "texts", "button", "field", "typedField", "slider", "tallSlider", "root"});
}

// Every clip of the built course, hand-made layout and generated alike, written again from its
// loaded definition, loads as the same definition.
TEST(ClipWriter, EveryClipOfTheBuiltCourseComesBackAsItWasLoaded) {
  const content::CourseContent& built = builtCourse();
  TempContent folder;
  // overwrite_existing lets the built files replace any already in the temporary folder; without
  // it, copy throws on the first clash.
  std::filesystem::copy(
      built.folder, folder.dir(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  nlohmann::json clips = nlohmann::json::object();
  for (const auto& [name, clip] : built.clips)
    clips[name] = builder::clipJson(*clip);
  folder.write("rewritten.json", nlohmann::json{{"clips", clips}}.dump(1));
  nlohmann::json manifest = content::readJsonFile(folder.dir().string(), "course.json");
  // The clip files copied from the build stay in the folder, but the manifest now lists just the
  // rewritten one, so the reloaded definitions come from clipJson's output.
  manifest["clipFiles"] = {"rewritten.json"};
  folder.write("course.json", manifest.dump(1));
  auto again = content::loadCourse(folder.dir());
  // Guards against an empty pass: two courses with hardly any clips would also compare as equal.
  EXPECT_GT(built.clips.size(), 100u);
  EXPECT_EQ(ClipDefDifference::of(built, *again), "");
}

TEST(ClipWriter, RefusesADefinitionTheLoaderCouldNotGiveBack) {
  ClipDef pic;
  pic.name = "pic";
  struct Case {
    const char* what;
    std::function<void(ClipDef&)> spoil;
  };
  // The child cases start from a placement made by placed and then break one thing in it, so that
  // the refusal can be put down to that one fault.
  const Case cases[] = {
      {"a child that places no clip",
       [&](ClipDef& c) {
         c.placements.push_back(builder::placed("kid", pic, 1, 2));
         c.placements.back().clip = nullptr;
       }},
      {"a child without keyframes",
       [&](ClipDef& c) {
         c.placements.push_back(builder::placed("kid", pic, 1, 2));
         c.placements.back().keys.clear();
       }},
      {"a child whose first keyframe is not on its first frame",
       [&](ClipDef& c) {
         // The child is on frame 2 alone, and moving its key to frame 1 puts the key before the
         // child's span.
         c.placements.push_back(builder::placed("kid", pic, 2, 2));
         c.placements.back().keys.front().frame = 1;
       }},
      {"runs that do not make the text",
       [](ClipDef& c) {
         Graphic g = builder::runsGraphic({0, 0, 1, 1}, {{"one", false, {}}}, 20, {});
         // The runs join to "one", so the graphic's text now contradicts them.
         g.text = "two";
         c.graphics.push_back(g);
       }},
  };
  for (const Case& c : cases) {
    ClipDef clip;
    clip.name = "spoilt";
    // Two frames are enough to hold the children's spans above, which keeps a span beyond the
    // clip's end from being a second fault.
    clip.frameCount = 2;
    c.spoil(clip);
    EXPECT_THROW(builder::clipJson(clip), std::logic_error) << c.what;
  }
}

TEST(ClipWriter, AClipFileHoldsEachNameOnce) {
  ClipFile file;
  const ClipDef& first = file.add("look", 6);
  EXPECT_THROW(file.add("look"), std::logic_error);
  ClipFile other;
  other.add("look");
  // Both files hold a "look", so merging them must throw, just as adding the name twice does.
  EXPECT_THROW(file.take(std::move(other)), std::logic_error);

  // Clips taken from another file stay where they were, so children that place them still do.
  ClipFile more;
  // Kept from before the move, so that its address can be compared with what file.at returns
  // afterwards.
  const ClipDef& taken = more.add("sheet");
  file.take(std::move(more));
  EXPECT_EQ(&file.at("sheet"), &taken);
  EXPECT_EQ(&file.at("look"), &first);
  // 6 is the count given to the first add, so neither the refused add nor the refused take has
  // replaced that clip.
  EXPECT_EQ(file.at("look").frameCount, 6);
}

TEST(ClipWriter, ReadsColoursAsClipFilesWriteThem) {
  struct Case {
    const char* hex;
    int r, g, b, a;
  };
  // Each pair of hex digits is one channel, in either case: 0f, 1c, 28 and 99 give 15, 28, 40 and
  // 153. With six digits alpha is 255.
  const Case good[] = {{"#000000", 0, 0, 0, 255},
                       {"#0f1c2899", 15, 28, 40, 153},
                       {"#FfEe0A", 255, 238, 10, 255},
                       {"#ffffff00", 255, 255, 255, 0}};
  for (const Case& c : good) {
    timeline::Colour got = colour(c.hex);
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ((std::array<int, 4>{got.r, got.g, got.b, got.a}),
              (std::array<int, 4>{c.r, c.g, c.b, c.a}))
        << c.hex;
  }
  // The form is strict: a # first, then exactly six or eight hex digits, so the three-digit
  // shorthand, seven or nine digits and a leading space are all refused.
  for (const char* bad : {"", "#fff", "ffffff", "#ffffff0", "#gggggg", "#ffffff001", " #ffffff"})
    EXPECT_THROW(colour(bad), std::invalid_argument) << bad;
}

}  // namespace
