// The lessons table as the transcript and the speech panel read it: a lesson or line the course
// does not hold is a content error naming the row, never a row quietly left out.
#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"
#include "course/lesson_texts.h"
#include "temp_content.h"

namespace {

struct OutsideTheCourse {
  // Becomes the test name's suffix through the generator lambda below, so it must be unique and
  // hold only letters, digits and underscores.
  const char* name;
  const char* lessons;  // the "lessons" array
  // The start of the expected error text; anything after it is left unchecked.
  const char* message;
};

class LessonTextsOutsideTheCourse : public ::testing::TestWithParam<OutsideTheCourse> {};

TEST_P(LessonTextsOutsideTheCourse, IsAContentErrorNamingTheRow) {
  TempContent t;
  t.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
      "clipFiles": ["clips.json"], "tables": {"lessons": "lessons.json"}})");
  t.write("clips.json", R"({"clips": {"root": {"frames": 1}}})");
  // The row's array is spliced in as raw JSON, so it must be valid JSON for the case to reach the
  // check it is about.
  t.write("lessons.json", std::string(R"({"lessons": )") + GetParam().lessons + "}");
  // Stays outside the try: a ContentError thrown here would fail the test, so the refusal has to
  // come from building LessonTexts.
  auto content = content::loadCourse(t.dir());
  try {
    course::LessonTexts texts(*content);
    FAIL() << "the row was taken";
  } catch (const content::ContentError& e) {
    // rfind from position 0 can match only at the start, so 0 means the text begins with the
    // message.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

// Indices in the messages count from 0: in lineTwice the second row, lines[1], is blamed, not the
// first.
INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonTextsOutsideTheCourse,
    ::testing::Values(
        OutsideTheCourse{
            "linePastTheLast",
            R"([{"lesson": 10, "title": "", "lines": [{"line": 266, "text": "Hi.", "speaker": "Ann"}]}])",
            "lessons.json: (table).lessons[0].lines[0]: \"line\": 266 lies outside 1 to 265"},
        OutsideTheCourse{"lessonPastTheLast", R"([{"lesson": 11, "title": "More", "lines": []}])",
                         "lessons.json: (table).lessons[0]: \"lesson\": 11 lies outside 1 to 10"},
        OutsideTheCourse{
            "lineTwice",
            R"([{"lesson": 1, "title": "", "lines": [{"line": 4, "text": "A", "speaker": "Ann"},
                                                     {"line": 4, "text": "B", "speaker": "Bob"}]}])",
            "lessons.json: (table).lessons[0].lines[1]: \"line\": 4 stands twice"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
