// The course loaded a piece at a time is the course loaded at once, and a fault stops it at
// the piece that meets it, with the same message.
#include <gtest/gtest.h>

#include <string>

#include "content/course_content.h"
#include "temp_content.h"

namespace {

// Two clip files, a picture and a table: more than one piece of each kind.
void writeCourse(const TempContent& t) {
  t.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
    "clipFiles": ["clips.json", "more.json"], "tables": {"settings": "settings.json"}})");
  t.write("clips.json", R"({"clips": {
    "root": {"frames": 3, "children": [{"name": "pic", "clip": "pic"}, {"name": "box", "clip": "box"}]},
    "pic": {"frames": 2, "graphics": [{"type": "image", "file": "art/pic.png", "x": 0, "y": 0, "w": 10, "h": 10}]}
  }})");
  t.write("more.json", R"({"clips": {"box": {"frames": 4, "labels": [[4, "end"]]}}})");
  t.write("settings.json", R"({"links": {}})");
}

TEST(CourseLoading, LoadsInPiecesTheCourseThatLoadsAtOnce) {
  TempContent t;
  writeCourse(t);
  auto whole = content::loadCourse(t.dir());
  content::CourseLoading loading(t.dir());
  int pieces = 0;
  while (loading.step())
    ++pieces;
  auto course = loading.take();
  // The two clip files, the three clips, the picture and the table, each a piece.
  EXPECT_GE(pieces, 7);
  ASSERT_NE(course, nullptr);
  EXPECT_EQ(course->clips.size(), whole->clips.size());
  EXPECT_EQ(course->root->frameCount, 3);
  EXPECT_EQ(course->clip("box")->frameOfLabel("end"), 4);
  EXPECT_EQ(course->root->placements[0].clip, course->clip("pic"));
  EXPECT_EQ(course->table("settings").file, "settings.json");
  EXPECT_FALSE(loading.step());
  EXPECT_EQ(loading.take(), nullptr);
}

struct LateFault {
  const char* name;
  const char* file;      // which file the case replaces
  const char* contents;  // its new contents
};

class LateFaults : public ::testing::TestWithParam<LateFault> {};

// Pieces go well before the fault; the fault is loadCourse's, and nothing loads after it.
TEST_P(LateFaults, StopTheLoadingAtTheirPieceWithTheSameMessage) {
  TempContent t;
  writeCourse(t);
  t.write(GetParam().file, GetParam().contents);
  const std::string expected = t.loadError();
  ASSERT_FALSE(expected.empty());
  content::CourseLoading loading(t.dir());
  int before = 0;
  std::string said;
  try {
    while (loading.step())
      ++before;
  } catch (const content::ContentError& e) {
    said = e.what();
  }
  EXPECT_GT(before, 0);
  EXPECT_EQ(said, expected);
  EXPECT_FALSE(loading.step());
  EXPECT_EQ(loading.take(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    CourseLoading, LateFaults,
    ::testing::Values(
        LateFault{"secondClipFileNotJson", "more.json", "{\"clips\": "},
        LateFault{
            "clipNamingNoClip", "more.json",
            R"({"clips": {"box": {"frames": 1, "children": [{"name": "x", "clip": "ghost"}]}}})"},
        LateFault{"pictureNotAPng", "art/pic.png", "not a picture"},
        LateFault{"tableNotAnObject", "settings.json", "[1, 2]"}),
    [](const ::testing::TestParamInfo<LateFault>& p) { return std::string(p.param.name); });

}  // namespace
