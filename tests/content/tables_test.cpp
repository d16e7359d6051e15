// The tables the logic reads, each parsed into its own type: a row that does not fit its table is
// a content error naming the file, the object path and the field, never a row left out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/lesson_texts_table.h"
#include "content/quiz_answers_table.h"
#include "content/settings_table.h"
#include "content/track_end_cues_table.h"
#include "content/word_times_table.h"
#include "temp_content.h"

namespace {

// The key a table is asked for by and its file name may differ, as with wordTimes and words.json.
// The expected messages below begin with the file name, not the key.
const char* const kManifest = R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
  "clipFiles": ["clips.json"], "tables": {"settings": "settings.json", "tracks": "tracks.json",
  "lessons": "lessons.json", "quiz": "quiz.json", "wordTimes": "words.json"}})";
// Clip "one" is ten frames long, which bounds the cues of the track of the same name. No clip is
// called "two", and that track still reads, with its empty list.
const char* const kClips = R"({"clips": {"root": {"frames": 1}, "one": {"frames": 10}}})";

// Tables of a small course: tracks "one" and "two", two lessons of at most four lines, a quiz of
// three frames whose second is the interlude.
const char* const kSettings =
    R"({"links": {"socialMedia": "https://a.example", "website": "https://b.example"}})";
// Cue 10 sits on the last frame of clip "one" and is still good; the case with cue 11 below is the
// first frame past it. The fps entry is no track, and it is there to be passed over.
const char* const kTracks = R"({"fps": 24, "one": {"endCues": [4, 10]}, "two": {"endCues": []}})";
const char* const kLessons = R"({"lessons": [
  {"lesson": 1, "title": "First", "lines": [{"line": 1, "text": "Hi.", "speaker": "Ann"},
                                            {"line": 2, "text": "Hello.", "speaker": "Bob"}]},
  {"lesson": 2, "title": "Second", "lines": [{"line": 3, "text": "Bye.", "speaker": "Ann"}]}]})";
const char* const kWordTimes = R"({"lines": [
  {"line": 1, "words": [{"word": "Hi", "from": 20, "to": 300, "heard": true}]},
  {"line": 2, "words": [{"word": "Hello", "from": 0, "to": 0, "heard": false},
                        {"word": "there", "from": 100, "to": 400, "heard": true}]}]})";
// Questions 1 and 3 are answered and 2 is left out, because the interlude on frame 2 takes no
// answer.
const char* const kQuiz =
    R"({"answers": [{"question": 1, "answer": "Is"}, {"question": 3, "answer": "Are"}]})";

// The tracks the reader must find. Leaving one of them out of the file is a fault; other entries
// in the file are ignored.
constexpr std::array<const char*, 2> kTracksRead = {"one", "two"};
// Three frames with the interlude on the second, so questions stand on frames 1 and 3.
constexpr content::QuestionFrames kFrames = {3, 2};

// Reads every table as the logic does.
void readAll(const content::CourseContent& course) {
  // The results are dropped, since a bad row shows itself by throwing. The first throw ends the
  // whole run, so a case should spoil a single table.
  content::readSettingsTable(course);
  content::readTrackEndCuesTable(course, kTracksRead);
  // Two lessons and four lines are the limits behind "outside 1 to 2" and "outside 1 to 4" in the
  // messages below. The word times take the same line limit.
  content::readLessonTextsTable(course, 2, 4);
  content::readQuizAnswersTable(course, kFrames);
  content::readWordTimesTable(course, 4);
}

// Writes all the files before loading, because the loader refuses a manifest whose tables are
// missing. The folder stays with the caller, who can then replace one file and load again.
std::unique_ptr<content::CourseContent> smallCourse(const TempContent& t) {
  t.write("course.json", kManifest);
  t.write("clips.json", kClips);
  t.write("settings.json", kSettings);
  t.write("tracks.json", kTracks);
  t.write("lessons.json", kLessons);
  t.write("quiz.json", kQuiz);
  t.write("words.json", kWordTimes);
  return content::loadCourse(t.dir());
}

TEST(Tables, ReadTheirRowsIntoTheirTypes) {
  TempContent t;
  auto course = smallCourse(t);
  EXPECT_EQ(content::readSettingsTable(*course).websiteAddress, "https://b.example");
  content::TrackEndCuesTable tracks = content::readTrackEndCuesTable(*course, kTracksRead);
  // The table is looked up by track name, and the cues keep the order they have in the file.
  EXPECT_EQ(tracks.at("one"), (std::vector<int>{4, 10}));
  EXPECT_TRUE(tracks.at("two").empty());
  EXPECT_EQ(tracks.count("fps"), 0u) << "only the tracks asked for are read";
  content::LessonTextsTable lessons = content::readLessonTextsTable(*course, 2, 4);
  // The size checks that guard an index are ASSERTs: going on after a wrong size would read past
  // the end.
  ASSERT_EQ(lessons.lessons.size(), 2u);
  EXPECT_EQ(lessons.lessons[1].title, "Second");
  ASSERT_EQ(lessons.lessons[0].lines.size(), 2u);
  EXPECT_EQ(lessons.lessons[0].lines[1].line, 2);
  EXPECT_EQ(lessons.lessons[0].lines[1].speaker, "Bob");
  content::QuizAnswersTable quiz = content::readQuizAnswersTable(*course, kFrames);
  ASSERT_EQ(quiz.answers.size(), 2u);
  // The answers are packed without a gap for the interlude: index 1 holds question 3, so an index
  // is not a question number.
  EXPECT_EQ(quiz.answers[1].question, 3);
  EXPECT_EQ(quiz.answers[1].answer, "Are");
  content::WordTimesTable words = content::readWordTimesTable(*course, 4);
  ASSERT_EQ(words.size(), 2u);
  // Here 2 is the line number used as a key, not a position, while the [1] below is the second
  // word of that line.
  ASSERT_EQ(words.at(2).size(), 2u);
  EXPECT_EQ(words.at(2)[1].word, "there");
  EXPECT_EQ(words.at(2)[1].fromMilliseconds, 100);
  EXPECT_EQ(words.at(2)[1].toMilliseconds, 400);
  EXPECT_TRUE(words.at(2)[1].heard);
  EXPECT_FALSE(words.at(2)[0].heard);
}

// What the builder writes is what the logic reads back.
TEST(Tables, TheQuizAnswersWrittenReadBackTheSame) {
  TempContent t;
  auto course = smallCourse(t);
  content::QuizAnswersTable written = content::readQuizAnswersTable(*course, kFrames);
  // The written JSON goes straight to a reader without passing through a file. The names
  // "quiz.json" and "(table)" given to that reader are the same labels that open the messages
  // expected for a quiz read from its file.
  nlohmann::json json = content::quizAnswersJson(written);
  content::QuizAnswersTable read =
      content::readQuizAnswersTable(content::JsonReader("quiz.json", json, "(table)"), kFrames);
  // Equal lengths first: the loop runs over what was read back, so lost answers would otherwise go
  // unseen and extra ones would index past the end of the written list.
  ASSERT_EQ(read.answers.size(), written.answers.size());
  for (size_t i = 0; i < read.answers.size(); ++i) {
    EXPECT_EQ(read.answers[i].question, written.answers[i].question);
    EXPECT_EQ(read.answers[i].answer, written.answers[i].answer);
  }
}

// One table of the small course replaced by a version with a bad row. The name ends up in the
// test's name, so it must be unique and free of spaces and punctuation.
struct BadRow {
  const char* name;
  const char* file;      // the table replaced
  const char* contents;  // its new contents
  const char* message;   // the whole message but for what the field's problem goes on to say
};

class MalformedRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(MalformedRow, IsAContentErrorNamingFilePathAndField) {
  TempContent t;
  // Runs outside the try block, so a fault in the good course fails the test and cannot be
  // mistaken for the one the case expects.
  readAll(*smallCourse(t));  // the small course itself reads whole
  t.write(GetParam().file, GetParam().contents);
  // Also outside the try: the load itself must succeed with the bad row in place. Rows are checked
  // when their table is read, whereas a missing table file already stops the load.
  auto course = content::loadCourse(t.dir());
  try {
    readAll(*course);
    // Needed because a read without a throw would otherwise reach the end of the test and pass.
    FAIL() << "the row was taken";
  } catch (const content::ContentError& e) {
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // error begins with the message. The text must therefore open with the file name, and whatever
    // follows is left free.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MalformedRow,
    ::testing::Values(
        BadRow{"settingsLinkMissing", "settings.json",
               R"({"links": {"socialMedia": "https://a.example"}})",
               "settings.json: (table).links: \"website\": missing"},
        BadRow{"settingsLinkNotText", "settings.json",
               R"({"links": {"socialMedia": 7, "website": "https://b.example"}})",
               "settings.json: (table).links: \"socialMedia\": expected a string"},
        BadRow{"trackMissing", "tracks.json", R"({"one": {"endCues": [4]}})",
               "tracks.json: (table): \"two\": missing"},
        BadRow{"trackCuesFalling", "tracks.json",
               R"({"one": {"endCues": [4, 3]}, "two": {"endCues": []}})",
               "tracks.json: (table).one: \"endCues\": frames must rise from frame 2 on"},
        BadRow{"trackCuePastItsClip", "tracks.json",
               R"({"one": {"endCues": [11]}, "two": {"endCues": []}})",
               "tracks.json: (table).one: \"endCues\": frame 11 lies past"},
        BadRow{"lessonPastTheCourse", "lessons.json",
               R"({"lessons": [{"lesson": 3, "title": "", "lines": []}]})",
               "lessons.json: (table).lessons[0]: \"lesson\": 3 lies outside 1 to 2"},
        BadRow{"lessonTwice", "lessons.json",
               R"({"lessons": [{"lesson": 1, "title": "", "lines": []},
                               {"lesson": 1, "title": "", "lines": []}]})",
               "lessons.json: (table).lessons[1]: \"lesson\": 1 stands twice"},
        BadRow{"lessonWithoutTitle", "lessons.json", R"({"lessons": [{"lesson": 1, "lines": []}]})",
               "lessons.json: (table).lessons[0]: \"title\": missing"},
        BadRow{
            "lineBeforeTheFirst", "lessons.json",
            R"({"lessons": [{"lesson": 1, "title": "", "lines": [{"line": 0, "text": "", "speaker": ""}]}]})",
            "lessons.json: (table).lessons[0].lines[0]: \"line\": 0 lies outside 1 to 4"},
        BadRow{
            "linePastTheLast", "lessons.json",
            R"({"lessons": [{"lesson": 1, "title": "", "lines": [{"line": 5, "text": "", "speaker": ""}]}]})",
            "lessons.json: (table).lessons[0].lines[0]: \"line\": 5 lies outside 1 to 4"},
        BadRow{
            "lineInTwoLessons", "lessons.json",
            R"({"lessons": [{"lesson": 1, "title": "", "lines": [{"line": 2, "text": "", "speaker": ""}]},
                               {"lesson": 2, "title": "", "lines": [{"line": 2, "text": "", "speaker": ""}]}]})",
            "lessons.json: (table).lessons[1].lines[0]: \"line\": 2 stands twice"},
        BadRow{"lineWithoutSpeaker", "lessons.json",
               R"({"lessons": [{"lesson": 1, "title": "", "lines": [{"line": 1, "text": ""}]}]})",
               "lessons.json: (table).lessons[0].lines[0]: \"speaker\": missing"},
        BadRow{"lineNotAnObject", "lessons.json",
               R"({"lessons": [{"lesson": 1, "title": "", "lines": [7]}]})",
               "lessons.json: (table).lessons[0]: \"lines\": element 0: expected an object"},
        BadRow{"wordTimesLinePastTheLast", "words.json", R"({"lines": [{"line": 5, "words": []}]})",
               "words.json: (table).lines[0]: \"line\": 5 lies outside 1 to 4"},
        BadRow{"wordTimesLineTwice", "words.json",
               R"({"lines": [{"line": 1, "words": []}, {"line": 1, "words": []}]})",
               "words.json: (table).lines[1]: \"line\": 1 stands twice"},
        BadRow{"wordTimesOverlapping", "words.json",
               R"({"lines": [{"line": 1, "words": [{"word": "a", "from": 10, "to": 90},
                                                   {"word": "b", "from": 80, "to": 120}]}]})",
               "words.json: (table).lines[0].words[1]: \"from\": 80 falls before"},
        BadRow{"wordTimesEndingBeforeTheyStart", "words.json",
               R"({"lines": [{"line": 1, "words": [{"word": "a", "from": 90, "to": 10}]}]})",
               "words.json: (table).lines[0].words[0]: \"to\": 10 comes before its start"},
        BadRow{"wordTimesWithoutTheWord", "words.json",
               R"({"lines": [{"line": 1, "words": [{"from": 0, "to": 10}]}]})",
               "words.json: (table).lines[0].words[0]: \"word\": missing"},
        BadRow{"quizOnTheInterlude", "quiz.json",
               R"({"answers": [{"question": 1, "answer": "Is"}, {"question": 2, "answer": "Be"}]})",
               "quiz.json: (table).answers[1]: \"question\": no question stands on frame 2"},
        BadRow{"quizAnswerMissing", "quiz.json",
               R"({"answers": [{"question": 3, "answer": "Is"}]})",
               "quiz.json: (table): \"answers\": no answer for question 1"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
