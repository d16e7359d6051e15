// What the review keeps between runs: the schedule, the lines heard and the quiz's answers and
// marks, written through the same atomic state file as the place and read back; a record that
// is damaged or not ours ignored with one line; a write cut off before its rename leaving the
// old record whole.
#include "review/kept_review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/disk_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/state_file.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

using platform::sdl::StateFile;
using review::KeptReview;
using review::Memory;
using review::ReviewRecord;

// The damage test finds these values by their text in the formatted record, so a change here must
// be made there too. Each Memory lists stability, difficulty, last review, due, reviews and
// lapses. The first card is due 172800 seconds, two days, after its review.
ReviewRecord someProgress() {
  ReviewRecord r;
  r.schedule["w1.3"] = Memory{2.3065, 2.118103970459016, 1767603600, 1767776400, 1, 0};
  r.schedule["l20"] = Memory{0.08335671711031604, 8.1, 1767603600, 1767690000, 3, 2};
  r.linesHeard = {1, 2, 3, 20, 265};
  r.quizAnswers[0] = "What";
  r.quizMarks[0] = 'c';
  // Quotes and a backslash have to be escaped in the JSON, so the round trip fails if either is
  // written raw.
  r.quizAnswers[4] = "what \"is\" \\ it";
  r.quizMarks[4] = 'w';
  return r;
}

TEST(KeptReview, TheRecordIsWrittenWholeAndReadBackByTheNextRun) {
  TempContent dir;
  StateFile file(dir.path("state/english-course/review.json"));
  {
    // No record exists yet, so the first run starts from an empty one. The block ends this object
    // before the next one reads the file.
    KeptReview first(file);
    EXPECT_EQ(first.record(), ReviewRecord{});
    first.lineHeard(7);
    first.lineHeard(8);
    first.reviewed("w2.5", Memory{8.2956, 1, 100, 100 + 8 * 86400, 1, 0});
    // Questions count from 1 and the arrays from 0: question 3 lands at index 2, question 4 at
    // index 3.
    first.quizAnswered(3, "Hello", 'c');
    first.quizAnswered(4, "what", 'w');
  }
  KeptReview next(file);
  EXPECT_EQ(next.record().linesHeard, (std::set<int>{7, 8}));
  ASSERT_TRUE(next.record().schedule.contains("w2.5"));
  EXPECT_EQ(next.record().schedule.at("w2.5").due, 100 + 8 * 86400);
  EXPECT_EQ(next.record().quizAnswers[2], "Hello");
  // One character for each of the twenty questions, blank where there is no answer, so the marks
  // for 3 and 4 follow two blanks.
  EXPECT_EQ(next.record().quizMarks, "  cw                ");
  EXPECT_EQ(next.record().quizRight(), 1);
  // The temporary file's name is gone once it has been renamed over the record.
  EXPECT_FALSE(std::filesystem::exists(dir.path("state/english-course/review.json.new")));
}

TEST(KeptReview, AFormattedRecordParsesToItself) {
  ReviewRecord r = someProgress();
  EXPECT_EQ(review::parseRecord(review::formatRecord(r)), r);
}

TEST(KeptReview, WhatIsDamagedOrNotOursIsIgnoredWithOneLine) {
  const std::string good = review::formatRecord(someProgress());
  // Replaces the first occurrence of a piece of the good record, leaving the rest valid so that a
  // case fails for its own reason. A piece that is not found fails the test, since the case would
  // otherwise be testing an undamaged record.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"cut off", good.substr(0, good.size() - 9)},
      {"not JSON", "\x89PNG\r\n\x1a\n garbage"},
      {"the place's format", R"({"format":"english-course place","version":1,"line":12,"pace":3})"},
      {"another app", with("english-course review", "another app")},
      {"a later version", with("\"version\":1", "\"version\":2")},
      {"a line the course lacks", with("265]", "266]")},
      {"a line that is a text", with("[1,", "[\"1\",")},
      {"nineteen marks", with("\"marks\":\"c", "\"marks\":\"")},
      {"a mark of another kind", with("\"marks\":\"c", "\"marks\":\"x")},
      {"an answer that is a number", with("\"What\"", "5")},
      {"a card for no item", with("\"w1.3\"", "\"w11.3\"")},
      {"a card with a line number past the course", with("\"l20\"", "\"l266\"")},
      {"a difficulty past ten", with("2.118103970459016", "10.5")},
      {"a stability of nothing", with("2.3065", "0")},
      {"due before its review", with("1767776400", "1767000000")},
      {"more lapses than reviews", with(",3,2]", ",3,3]")},
      {"a card short of a number", with(",3,2]", ",3]")},
      {"no schedule", with("\"cards\":", "\"decks\":")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent dir;
    dir.write("review.json", c.text);
    StateFile file(dir.path("review.json"));
    // Capture has to start before the KeptReview is made, because it reads the file, and complains
    // of it, while being constructed.
    testing::internal::CaptureStderr();
    KeptReview kept(file);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(kept.record(), ReviewRecord{});
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST(KeptReview, AWriteCutOffBeforeItsRenameLeavesTheOldRecordWhole) {
  TempContent dir;
  StateFile file(dir.path("review.json"));
  const ReviewRecord old = someProgress();
  file.write(review::formatRecord(old));
  ReviewRecord newer = old;
  newer.linesHeard.insert(100);
  // Does the first half of a write only: the new text is in the temporary file, and review.json
  // still holds the old record.
  ASSERT_TRUE(file.writeTemporary(review::formatRecord(newer)));
  // The process ends here, before the rename: the next run finds the old record.
  StateFile nextRun(dir.path("review.json"));
  EXPECT_EQ(KeptReview(nextRun).record(), old);
  // Its own next write replaces both.
  KeptReview(nextRun).lineHeard(101);
  EXPECT_TRUE(KeptReview(nextRun).record().linesHeard.contains(101));
  EXPECT_FALSE(KeptReview(nextRun).record().linesHeard.contains(100));
  EXPECT_FALSE(std::filesystem::exists(dir.path("review.json.new")));
}

TEST(KeptReview, TheQuizHookKeepsEachAnswerCutShortBetweenCharacters) {
  platform::headless::HeadlessStateStore store;
  KeptReview kept(store);
  // 199 letters, then a two-byte letter across the limit.
  const std::string longAnswer = std::string(199, 'a') + "\xC3\xA9" + "more";
  kept.quizAnswered(20, longAnswer, 'w');
  // There are twenty questions, so 21 is out of range, and 'x' is not a mark. Both calls must
  // leave the record as question 20 left it.
  kept.quizAnswered(21, "no such question", 'c');
  kept.quizAnswered(1, "What", 'x');
  ASSERT_TRUE(store.kept());
  auto read = review::parseRecord(*store.kept());
  ASSERT_TRUE(read);
  // The two-byte letter would take the answer from 199 bytes to 201. Keeping one of its bytes
  // would leave broken UTF-8, so the whole letter goes, and "more" with it.
  EXPECT_EQ(read->quizAnswers[19], std::string(199, 'a'));
  EXPECT_EQ(read->quizMarks, std::string(19, ' ') + "w");
  EXPECT_EQ(read->quizAnswers[0], "");
}

TEST(KeptReview, NothingIsWrittenWhenNothingChanged) {
  platform::headless::HeadlessStateStore store;
  KeptReview kept(store);
  // Lines run from 1 to 265, so 0 and 266 fall just outside at either end and must not cause even
  // a first write.
  kept.lineHeard(0);
  kept.lineHeard(266);
  EXPECT_EQ(store.kept(), std::nullopt);
  kept.lineHeard(5);
  store.keep("sentinel");
  kept.lineHeard(5);
  kept.quizAnswered(2, "", ' ');
  EXPECT_EQ(store.kept(), "sentinel");
}

}  // namespace

namespace {

// On the device's platform, with real files: the review record is kept in its own file beside
// the place, between ticks and at once when the app leaves the foreground, and the place is
// left alone.
TEST(KeptReview, TheDevicesPlatformKeepsTheRecordInItsOwnFileAsThePlaceIsKept) {
  TempContent dir;
  // Points SDL at its disk driver, which must happen before the platform below opens its audio.
  useDiskAudio(dir.path("out.raw"));
  auto clips = dir.course(R"({"clips": {"root": {"frames": 1}}})");
  timeline::Stage stage(*clips->root);
  const auto place = dir.path("state/place.json");
  const auto file = dir.path("state/review.json");
  {
    platform::sdl::SdlPlatform platform(dir.dir(), 24, std::make_unique<StateFile>(place),
                                        std::make_unique<StateFile>(file));
    platform.keepStateOnLeaving(stage);
    KeptReview kept(platform.reviewStore());
    kept.lineHeard(1);
    // The record is looked for in the file only after this call, which is where writes due between
    // ticks are made.
    platform.beforeTick();
    EXPECT_EQ(review::parseRecord(StateFile(file).read().value_or(""))->linesHeard,
              std::set<int>{1});
    kept.quizAnswered(1, "What", 'c');
    // No beforeTick comes between the answer and this call, so the mark has to reach the file
    // through the stage's deactivation.
    stage.deactivate();
    EXPECT_EQ(review::parseRecord(StateFile(file).read().value_or(""))->quizMarks[0], 'c');
  }
  // Leaving the foreground wrote the review, yet no place was ever kept, so its file must not have
  // been created.
  EXPECT_FALSE(std::filesystem::exists(place));
  StateFile nextRun(file);
  EXPECT_EQ(KeptReview(nextRun).record().linesHeard, std::set<int>{1});
}

}  // namespace
