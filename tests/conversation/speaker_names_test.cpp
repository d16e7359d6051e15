// Who speaks, on the real built course: the speech panel and the transcript name each line's
// speaker as the lesson sources give it, and name no one where no line shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_builder/lesson_source.h"
#include "course_run.h"

namespace {

std::vector<builder::Lesson> sourceLessons() {
  return builder::readLessons(std::string(COURSE_SOURCE_DIR) + "/content/lessons",
                              course::kLessonCount);
}

// The transcript's row that shows the line on screen (frame 2 marks it).
std::string highlightedRow(CourseRun& s) {
  for (int row = 1; row <= 8; ++row) {
    std::string path = "transcript/row" + std::to_string(row);
    if (s.stage().at(path).currentFrame() == 2) return s.stage().at(path + "/words").text();
  }
  return "(no row marked)";
}

TEST(SpeakerNames, EveryLineShowsItsSpeakersNameInThePanelAndTheTranscript) {
  CourseRun s;
  s.run("tick 203\nclick transcriptb\n");
  int lines = 0;
  for (const builder::Lesson& lesson : sourceLessons()) {
    s.run("click lessons/lesson" + std::to_string(lesson.number) + "\n");
    for (const builder::LessonLine& line : lesson.lines) {
      if (line.number != lesson.firstLine()) s.run("click nextb\n");
      ASSERT_EQ(s.stage().at("txtcon").currentFrame(), line.number);
      EXPECT_EQ(s.stage().at("speaker").text(), line.speaker) << "line " << line.number;
      EXPECT_EQ(highlightedRow(s), std::to_string(line.number - lesson.firstLine() + 1) + ".  " +
                                       line.speaker + ": " + line.text);
      ++lines;
    }
  }
  EXPECT_EQ(lines, course::kLineCount);
}

TEST(SpeakerNames, NoOneIsNamedWhereNoLineShows) {
  CourseRun s;
  s.run("tick 203\n");
  EXPECT_EQ(s.query("text speaker"), "speaker text=\"\"");  // no lesson chosen yet
  s.run("click lessons/lesson10\n");
  EXPECT_EQ(s.query("text speaker"), "speaker text=\"Narrator\"");
  // Past the last line the course is over.
  while (s.stage().at("txtcon").currentFrame() <= course::kLineCount)
    s.run("click nextb\n");
  EXPECT_EQ(s.query("text speaker"), "speaker text=\"\"");
  s.run("click prevb\n");
  EXPECT_EQ(s.query("text speaker"), "speaker text=\"Mr Walker\"");
}

}  // namespace
