// The loader turns every fault of the content into a message naming the file, the object path
// and the field, and never into a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "content/course_content.h"
#include "temp_content.h"

namespace fs = std::filesystem;

namespace {

// The good course that the cases below break one file at a time. It names both clips.json and
// settings.json, so a test has to write the two of them before it loads, or the load stops at a
// missing file.
const char* const kManifest = R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
  "clipFiles": ["clips.json"], "tables": {"settings": "settings.json"}})";

// The picture stands on frames 1 to 3 at x 5, and its key moves it to x 9 on frame 3, which leaves
// frame 2 to be worked out between them. No test here writes art/pic.png, and a missing image is a
// fault, so the temporary folder has to hold it already.
const char* const kClips = R"({"clips": {
  "root": {"frames": 3, "labels": [[2, "two"]],
           "children": [{"name": "pic", "clip": "pic", "frames": [1, 3], "x": 5, "keys": [{"frame": 3, "x": 9}]}]},
  "pic": {"frames": 2, "graphics": [{"type": "image", "file": "art/pic.png", "x": 0, "y": 0, "w": 10, "h": 10}]}
}})";

TEST(Loader, ReadsAGoodCourse) {
  TempContent t;
  t.write("course.json", kManifest);
  t.write("clips.json", kClips);
  t.write("settings.json", R"({"links": {}})");
  auto course = content::loadCourse(t.dir());
  // The lines below read through root, so a null one must end the test here.
  ASSERT_NE(course->root, nullptr);
  EXPECT_EQ(course->root->frameCount, 3);
  EXPECT_EQ(course->root->frameOfLabel("two"), 2);
  ASSERT_EQ(course->root->placements.size(), 1u);
  // The placement was written with the clip's name; after loading it must lead to the same clip
  // that a lookup by that name gives.
  EXPECT_EQ(course->root->placements[0].clip, course->clip("pic"));
  // Frame 2 lies halfway from frame 1 (x 5) to the key on frame 3 (x 9), so x is 5 + (9 - 5) / 2 =
  // 7.
  EXPECT_DOUBLE_EQ(course->root->placements[0].propertiesAt(2).x, 7);
  EXPECT_EQ(course->table("settings").file, "settings.json");
  // Asking for a table the manifest does not name throws, so a caller need not test the result for
  // null.
  EXPECT_THROW(course->table("nothing"), content::ContentError);
}

// One fault set into an otherwise good course. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct Corrupt {
  const char* name;
  const char* file;      // which file the case replaces
  const char* contents;  // its new contents
  // It is looked for anywhere in the error, so some cases give the whole path and others just the
  // telling words.
  const char* message;   // a part the message must hold
};

class CorruptContent : public ::testing::TestWithParam<Corrupt> {};

TEST_P(CorruptContent, IsRejectedWithFileObjectAndField) {
  const Corrupt& c = GetParam();
  TempContent t;
  t.write("course.json", kManifest);
  t.write("clips.json", kClips);
  t.write("settings.json", "{}");
  // Wrapping the pointer in a string compares the text; two bare pointers would compare addresses.
  if (std::string(c.contents) == "<none>") {
    fs::remove(t.dir() / c.file);
  } else {
    t.write(c.file, c.contents);
  }
  // A load that succeeds gives an empty string, which holds none of the expected messages, so a
  // fault that slips through fails the check below as well.
  std::string error = t.loadError();
  EXPECT_NE(error.find(c.message), std::string::npos) << "message was: " << error;
}

// Some cases also fix which rule speaks first. In spanOutOfRange the child's clip is root itself,
// yet the message must be about frames 2 to 9, not about a clip containing itself. In
// keyframesNotRising a single key is enough: the placement already sets frame 1, so a first key on
// frame 1 does not rise.
INSTANTIATE_TEST_SUITE_P(
    Loader, CorruptContent,
    ::testing::Values(
        Corrupt{"missingManifest", "course.json", "<none>", "course.json: cannot be read"},
        Corrupt{"missingClipFile", "clips.json", "<none>",
                "course.json: (course): \"clipFiles\": \"clips.json\" is missing"},
        Corrupt{"notJson", "clips.json", "{\"clips\": ", "clips.json: not valid JSON at byte"},
        Corrupt{"wrongType", "clips.json", R"({"clips": {"root": {"frames": "three"}}})",
                "clips.json: clips.root: \"frames\": expected an integer, found string"},
        Corrupt{
            "unknownClip", "clips.json",
            R"({"clips": {"root": {"frames": 1, "children": [{"name": "x", "clip": "ghost"}]}}})",
            "clips.json: clips.root.children[0]: \"clip\": unknown clip \"ghost\""},
        Corrupt{"labelOnTwoFrames", "clips.json",
                R"({"clips": {"root": {"frames": 3, "labels": [[1, "a"], [2, "a"]]}}})",
                "clips.root: \"labels\": element 1: label \"a\" used on two frames"},
        Corrupt{"twoLabelsOneFrame", "clips.json",
                R"({"clips": {"root": {"frames": 3, "labels": [[1, "a"], [1, "b"]]}}})",
                "frame 1 has two labels"},
        Corrupt{"stopFrameOutOfRange", "clips.json",
                R"({"clips": {"root": {"frames": 3, "stopFrames": [1, 4]}}})",
                "clips.root: \"stopFrames\": frame 4 out of range"},
        Corrupt{"labelFrameOutOfRange", "clips.json",
                R"({"clips": {"root": {"frames": 3, "labels": [[4, "a"]]}}})",
                "clips.root: \"labels\": element 0: frame 4 out of range"},
        Corrupt{
            "spanOutOfRange", "clips.json",
            R"({"clips": {"root": {"frames": 3, "children": [{"name": "x", "clip": "root", "frames": [2, 9]}]}}})",
            "clips.root.children[0]: \"frames\": frames 2 to 9 out of range 1 to 3"},
        Corrupt{
            "missingAsset", "clips.json",
            R"({"clips": {"root": {"frames": 1, "graphics": [{"type": "image", "file": "art/none.png", "x": 0, "y": 0, "w": 1, "h": 1}]}}})",
            "clips.root.graphics[0]: \"file\": \"art/none.png\" is missing"},
        Corrupt{
            "assetOutsideFolder", "clips.json",
            R"({"clips": {"root": {"frames": 1, "graphics": [{"type": "image", "file": "../../etc/passwd", "x": 0, "y": 0, "w": 1, "h": 1}]}}})",
            "\"../../etc/passwd\" lies outside the content folder"},
        Corrupt{
            "absoluteAsset", "clips.json",
            R"({"clips": {"root": {"frames": 1, "sound": {"file": "/etc/passwd", "frames": 1}}}})",
            "clips.root.sound: \"file\": \"/etc/passwd\" lies outside the content folder"},
        Corrupt{"clipContainsItself", "clips.json",
                R"({"clips": {"root": {"frames": 1, "children": [{"name": "x", "clip": "loop"}]},
                              "loop": {"frames": 1, "children": [{"name": "y", "clip": "loop"}]}}})",
                "contains itself"},
        Corrupt{
            "keyframesNotRising", "clips.json",
            R"({"clips": {"root": {"frames": 5, "children": [{"name": "x", "clip": "root2", "keys": [{"frame": 1}]}]}, "root2": {"frames": 1}}})",
            "clips.root.children[0].keys[0]: \"frame\": keyframes must rise"},
        Corrupt{
            "badColour", "clips.json",
            R"({"clips": {"root": {"frames": 1, "graphics": [{"type": "rect", "color": "red", "x": 0, "y": 0, "w": 1, "h": 1}]}}})",
            "clips.root.graphics[0]: \"color\": expected a colour"},
        Corrupt{
            "noRoot", "course.json",
            R"({"fps": 24, "width": 1280, "height": 800, "root": "stage", "clipFiles": ["clips.json"]})",
            "course.json: (course): \"root\": no clip named \"stage\""},
        Corrupt{"missingTable", "settings.json", "<none>",
                "course.json: (course).tables: \"settings\": \"settings.json\" is missing"},
        Corrupt{
            "clipFileOutside", "course.json",
            R"({"fps": 24, "width": 1280, "height": 800, "root": "root", "clipFiles": ["../clips.json"]})",
            "course.json: (course): \"clipFiles\": \"../clips.json\" lies outside the content "
            "folder"}),
    [](const auto& param) { return std::string(param.param.name); });

// Every prefix of a real content file is either the whole file or a clear fault, never a crash.
// Sound that arrives after the start (a page's) is taken on trust only while it is not there:
// its name must still lie inside the folder, and a file that is there is checked as ever.
struct LateSound {
  const char* name;
  // Used twice: as the path to write and as the name inside clips.json.
  const char* file;         // the clip's sound file
  const char* bytes;        // written there first; nullptr writes nothing
  const char* whenPresent;  // the message when sound must be there ("" loads)
  const char* whenLater;    // the message when it may arrive later
};

class LateSoundFiles : public ::testing::TestWithParam<LateSound> {};

TEST_P(LateSoundFiles, OnlyAMissingFileInsideTheFolderIsTakenOnTrust) {
  const LateSound& c = GetParam();
  TempContent t;
  // The "outside" case writes nothing, so its file is missing too, yet its message must be about
  // the folder: the name is checked before the file is looked for.
  if (c.bytes) t.write(c.file, c.bytes);
  t.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
                             "clipFiles": ["clips.json"]})");
  // The name is pasted between two pieces of raw JSON without escaping, so it must hold no quote
  // or backslash.
  t.write("clips.json", std::string(R"({"clips": {"root": {"frames": 1, "sound": {"file": ")") +
                            c.file + R"(", "frames": 1}}}})");
  // An empty part needs its own branch: find("") succeeds on any string, so an expected clean load
  // would pass whatever the error said.
  auto holds = [](const std::string& error, const std::string& part) {
    return part.empty() ? error.empty() : error.find(part) != std::string::npos;
  };
  const std::string present = t.loadError();
  // The same files are loaded a second time and just the mode differs, so a change in outcome
  // comes from the mode alone.
  const std::string later = t.loadError(content::SoundFiles::kArriveLater);
  EXPECT_TRUE(holds(present, c.whenPresent)) << present;
  EXPECT_TRUE(holds(later, c.whenLater)) << later;
}

// The first case is the one whose two outcomes differ. A name outside the folder and a file that
// is there but broken are refused in both modes.
INSTANTIATE_TEST_SUITE_P(Loader, LateSoundFiles,
                         ::testing::Values(LateSound{"notThereYet", "generated/track.opus", nullptr,
                                                     "\"generated/track.opus\" is missing", ""},
                                           LateSound{"outside", "../track.opus", nullptr,
                                                     "lies outside the content folder",
                                                     "lies outside the content folder"},
                                           LateSound{"thereAndBroken", "track.opus",
                                                     "OggS and nothing more", "not", "not"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Loader, EveryTruncatedPrefixOfTheMainLayoutIsAClearFault) {
  // Binary mode keeps line ends untouched, so n below counts true bytes of the file.
  std::ifstream in(fs::path(COURSE_SOURCE_CONTENT) / "layout/main.json", std::ios::binary);
  ASSERT_TRUE(in) << "the main layout is missing";
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TempContent t;
  t.write(
      "course.json",
      R"({"fps": 24, "width": 1280, "height": 800, "root": "root", "clipFiles": ["layout/main.json"]})");
  // Keep the run short on a large file: every prefix near both ends, a stride in between.
  size_t stride = std::max<size_t>(1, whole.size() / 4000);
  int rejected = 0;
  // For 400,000 bytes the stride is 100: single steps up to 512, hundreds through the middle,
  // single steps again near the end, about 5,000 loads in all. The loop stops short of the full
  // length, so no prefix here may load. Writing n + 512 > size, not n > size - 512, avoids
  // unsigned wrap-around on a file shorter than 512 bytes.
  for (size_t n = 0; n < whole.size(); n += (n < 512 || n + 512 > whole.size()) ? 1 : stride) {
    t.write("layout/main.json", whole.substr(0, n));
    try {
      content::loadCourse(t.dir());
      // Reached just when nothing was thrown. It records the failure and goes on, so one run shows
      // all the lengths that loaded.
      ADD_FAILURE() << "a prefix of " << n << " bytes loaded";
    } catch (const content::ContentError& e) {
      // This one ends the test at the first message without the file's name, which spares
      // thousands of repeats. An exception of another type is not caught here and fails the test
      // through the framework.
      ASSERT_NE(std::string(e.what()).find("layout/main.json"), std::string::npos) << e.what();
      ++rejected;
    }
  }
  // Guards against a loop that proved little: a layout of 1,000 bytes or fewer cannot reach this
  // count.
  EXPECT_GT(rejected, 1000);
}

}  // namespace
