// The builder stops on lessons that do not match the line table the logic is written against.
#include "course_builder/line_table.h"
#include "built_content.h"
#include "course_builder/build_error.h"
#include "course_builder/lesson_source.h"

#include <map>
#include <string>
#include <vector>

namespace {

using builder::BuildError;
using builder::Lesson;

// The course's lessons, as the build read them.
std::vector<Lesson> builtLessons() {
  std::vector<Lesson> lessons;
  for (const auto& l : builtTable("lessons")["lessons"]) {
    Lesson lesson;
    lesson.number = l["lesson"];
    lesson.title = l["title"];
    lesson.scene = l["scene"];
    for (const auto& line : l["lines"]) {
      // The values fill the line's fields by position, so their order must follow the struct's:
      // line number, lesson number, pose, text, speaker.
      lesson.lines.push_back(
          {line["line"], lesson.number, line["pose"], line["text"], line["speaker"]});
    }
    lessons.push_back(lesson);
  }
  return lessons;
}

// Turns the check's outcome into text the tests can compare: the message of the BuildError, or an
// empty string when the table is accepted. An exception of another type passes through and fails
// the test.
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
  // The index counts from zero, so 4 is lesson 5, the one the message must name as lesson05.txt.
  lessons[4].lines.back().pose = "l5boy";  // line 112 is the father's
  std::string message = failureOf(lessons);
  EXPECT_NE(message.find("lesson05.txt: line 112"), std::string::npos) << message;
  EXPECT_NE(message.find("expects \"l5man\""), std::string::npos) << message;
}

TEST(LineTable, CountsTheLines) {
  std::vector<Lesson> lessons = builtLessons();
  // Taking the line off the very end leaves the numbers of the others as they were, so only the
  // count is wrong: 264 where the course has 265.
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

// Rows count from one: with the title in row 1 and the scene in row 2, a bad third row is reported
// as "lesson01.txt:3". A fault that belongs to no single row, such as a missing title or a named
// speaker without a line, gives the file name alone.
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
      {"title: T\nscene: S\nspeaker: l1man Tom\nl1man: Hi\n",
       "lesson01.txt:3: expected \"speaker: pose = Name\""},
      {"title: T\nscene: S\nspeaker: l1man =\nl1man: Hi\n",
       "lesson01.txt:3: speaker l1man has no name"},
      {"title: T\nscene: S\nspeaker: L1 Man = Tom\nl1man: Hi\n",
       "lesson01.txt:3: \"L1 Man\" is not a pose label"},
      {"title: T\nscene: S\nspeaker: l1man = Tom\nspeaker: l1man = Ted\nl1man: Hi\n",
       "lesson01.txt:4: a second name for l1man"},
      {"title: T\nscene: S\nspeaker: l1man = Tom\nl1man: Hi\nspeaker: l1woman = Anna\n",
       "lesson01.txt:5: \"speaker:\" must come before the conversation"},
      {"title: T\nscene: S\nspeaker: l1man = Tom\nl1man: Hi\nl1woman: Hello\n",
       "lesson01.txt: l1woman has no name"},
      {"title: T\nscene: S\nspeaker: l1man = Tom\nspeaker: l1woman = Anna\nl1man: Hi\n",
       "lesson01.txt: l1woman (Anna) speaks no line"},
  };
  for (const auto& c : cases) {
    try {
      builder::parseLesson("lesson01.txt", c.source, 1, 1);
      // This records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const BuildError& e) {
      // The expected text need only occur somewhere in the message, so wording around it may
      // change without breaking the case.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(LessonSource, EachLineCarriesItsSpeakersName) {
  // The second speaker row has no space after the colon and extra spaces around the name, yet must
  // give "Doctor Patel" with its inner space kept. The narrator is named once and speaks before
  // and after the doctor, so the name has to be found by pose, not by the order of the rows.
  Lesson lesson = builder::parseLesson("lesson08.txt",
                                       "title: T\nscene: S\n"
                                       "speaker: nophoto = Narrator\n"
                                       "speaker:l8woman=  Doctor Patel \n"
                                       "nophoto: In this lesson...\n"
                                       "l8woman: Good morning.\n"
                                       "nophoto: Later...\n",
                                       8, 188);
  std::vector<std::string> speakers;
  for (const auto& line : lesson.lines)
    speakers.push_back(line.speaker);
  EXPECT_EQ(speakers, (std::vector<std::string>{"Narrator", "Doctor Patel", "Narrator"}));
}

// Within a lesson a pose always has the same name, and every line has one.
TEST(LessonSource, TheBuiltCourseNamesEverySpeaker) {
  for (const Lesson& lesson : builtLessons()) {
    // The map starts empty for each lesson, so a pose may carry another name in a different
    // lesson.
    std::map<std::string, std::string> names;
    for (const auto& line : lesson.lines) {
      EXPECT_FALSE(line.speaker.empty()) << "line " << line.number;
      // When the pose is already present, emplace leaves the stored name alone and returns its
      // entry, so each later line is compared with the name the pose had first.
      auto it = names.emplace(line.pose, line.speaker).first;
      EXPECT_EQ(it->second, line.speaker) << "line " << line.number;
    }
  }
}

}  // namespace
