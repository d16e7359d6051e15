// The builder stops on lessons that do not match the line table the logic is written against.
#include "course_builder/line_table.h"
#include "built_content.h"
#include "course_builder/build_error.h"
#include "course_builder/lesson_source.h"

namespace {

using builder::BuildError;
using builder::Lesson;

// The course's lessons, as the build read them.
std::vector<Lesson> builtLessons() {
  std::vector<Lesson> lessons;
  for (const auto& l : builtTable("lessons")["lessons"]) {
    Lesson lesson;
    // Set before the loop over the lines, which copies the number into each of them.
    lesson.number = l["lesson"];
    lesson.title = l["title"];
    lesson.scene = l["scene"];
    for (const auto& line : l["lines"]) {
      lesson.lines.push_back({line["line"], lesson.number, line["pose"], line["text"]});
    }
    lessons.push_back(lesson);
  }
  return lessons;
}

// Gives the message of the BuildError that checkLineTable throws, or an empty string when the
// lessons are accepted, so a test can compare either outcome as text. Other exceptions pass
// through and fail the test.
std::string failureOf(const std::vector<Lesson>& lessons) {
  try {
    builder::checkLineTable(lessons);
  } catch (const BuildError& e) {
    return e.what();
  }
  return {};
}

TEST(LineTable, AcceptsTheCourse) {
  EXPECT_EQ(failureOf(builtLessons()), "");
}

TEST(LineTable, NamesTheLineWhoseSpeakerIsWrong) {
  std::vector<Lesson> lessons = builtLessons();
  // Index 4 is the fifth lesson, and its last line is 112. Only the speaker changes, so the line
  // count still matches and the message must come from the speaker check.
  lessons[4].lines.back().pose = "l5boy";  // line 112 is the father's
  std::string message = failureOf(lessons);
  EXPECT_NE(message.find("lesson05.txt: line 112"), std::string::npos) << message;
  EXPECT_NE(message.find("expects \"l5man\""), std::string::npos) << message;
}

TEST(LineTable, CountsTheLines) {
  std::vector<Lesson> lessons = builtLessons();
  // The course has 265 lines, so dropping the last leaves the 264 that the message must report.
  lessons.back().lines.pop_back();
  EXPECT_NE(failureOf(lessons).find("264 lines"), std::string::npos);
}

TEST(LineTable, SegmentLabelsAndTracks) {
  EXPECT_EQ(builder::segmentLabel(1), "s1");
  EXPECT_EQ(builder::segmentLabel(112), "ss112");
  EXPECT_EQ(builder::trackOfLine(122).name, "mysound");
  EXPECT_EQ(builder::trackOfLine(123).name, "mysound2");
  EXPECT_EQ(builder::trackOfLine(208).name, "mysound3");
  EXPECT_THROW(builder::trackOfLine(266), BuildError);
}

// Rows are counted from 1: with a title and a scene first, a bad third row is reported as 3. The
// missing title belongs to no row, so its message names the file alone.
TEST(LessonSource, FaultsNameTheFileAndRow) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"title: T\nscene: S\nl1man Hello\n", "lesson01.txt:3: expected \"pose: text\""},
      {"title: T\nscene: S\nL1 Man: Hello\n", "lesson01.txt:3: \"L1 Man\" is not a pose label"},
      {"title: T\nscene: S\nl1man:\n", "lesson01.txt:3: line for l1man has no text"},
      {"scene: S\nl1man: Hello\n", "lesson01.txt: no \"title:\" line"},
      {"title: T\nscene: S\nl1man: Hi\ntitle: U\n", "lesson01.txt:4: a second \"title:\""},
  };
  for (const auto& c : cases) {
    try {
      builder::parseLesson("lesson01.txt", c.source, 1, 1);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const BuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
