// A sitting of review: which items are due as lessons are heard and days pass, the order they
// come in, never the same item twice in a row, and practice that leaves the schedule alone.
#include "review/review_session.h"

#include <gtest/gtest.h>

#include "course/line_table.h"
#include "platform/headless/headless_platform.h"

namespace {

using review::Grade;
using review::ItemKind;
using review::KeptReview;
using review::ReviewItem;
using review::ReviewSession;
using Mode = review::ReviewSession::Mode;

constexpr std::int64_t kMonday = 1767603600;
constexpr std::int64_t kDay = review::Scheduler::kSecondsPerDay;

const course::Lesson& lesson(int n) {
  return course::lessons()[static_cast<std::size_t>(n - 1)];
}

// Three words of lesson 1, its lines, and a word of lesson 2.
std::vector<ReviewItem> smallCourse() {
  std::vector<ReviewItem> items;
  for (int w = 1; w <= 3; ++w)
    items.push_back({ItemKind::Word, 1, w});
  for (int l = lesson(1).firstLine; l <= lesson(1).lastLine; ++l)
    items.push_back({ItemKind::Line, 1, l});
  items.push_back({ItemKind::Word, 2, 1});
  return items;
}

void hearLesson(KeptReview& kept, int n) {
  for (int l = lesson(n).firstLine; l <= lesson(n).lastLine; ++l)
    kept.lineHeard(l);
}

// The small course with lesson 1 heard, its record kept in memory.
struct LessonOneHeard : ::testing::Test {
  LessonOneHeard() { hearLesson(kept, 1); }
  platform::headless::HeadlessStateStore store;
  KeptReview kept{store};
  const std::vector<ReviewItem> course = smallCourse();
};

// Grades every item of the sitting in turn, `gradeOf` choosing each one's grade.
std::vector<ReviewItem> sitThrough(ReviewSession& session, std::int64_t now,
                                   Grade (*gradeOf)(const ReviewItem&)) {
  std::vector<ReviewItem> shown;
  while (session.current() && shown.size() < 1000) {
    shown.push_back(*session.current());
    session.grade(gradeOf(*session.current()), now);
  }
  return shown;
}

TEST(ReviewSession, ItemsEnterOnceTheirWholeLessonIsHeard) {
  platform::headless::HeadlessStateStore store;
  KeptReview kept(store);
  const auto course = smallCourse();
  const int lessonOneItems = 3 + lesson(1).lastLine - lesson(1).firstLine + 1;
  EXPECT_EQ(review::dueItems(course, kept.record(), kMonday).size(), 0u);
  for (int l = lesson(1).firstLine; l < lesson(1).lastLine; ++l)
    kept.lineHeard(l);
  EXPECT_EQ(review::dueItems(course, kept.record(), kMonday).size(), 0u);
  kept.lineHeard(lesson(1).lastLine);
  EXPECT_EQ(review::dueItems(course, kept.record(), kMonday).size(),
            static_cast<std::size_t>(lessonOneItems));
  hearLesson(kept, 2);
  EXPECT_EQ(review::dueItems(course, kept.record(), kMonday).size(),
            static_cast<std::size_t>(lessonOneItems + 1));
}

TEST_F(LessonOneHeard, TheDueCountFollowsEachGradesInterval) {
  ReviewSession session(course, kept, Mode::Due, kMonday);
  // Word 1 forgotten, word 2 easy, everything else good.
  auto shown = sitThrough(session, kMonday, [](const ReviewItem& item) {
    if (item == ReviewItem{ItemKind::Word, 1, 1}) return Grade::Again;
    if (item == ReviewItem{ItemKind::Word, 1, 2}) return Grade::Easy;
    return Grade::Good;
  });
  EXPECT_EQ(shown.size(), course.size() - 1);
  struct Case {
    std::int64_t at;
    std::size_t due;
  };
  // New cards: Again lasts a day, Good two, Easy eight.
  const Case cases[] = {{kMonday, 0},
                        {kMonday + kDay - 1, 0},
                        {kMonday + kDay, 1},
                        {kMonday + 2 * kDay, course.size() - 2},
                        {kMonday + 8 * kDay, course.size() - 1}};
  for (const Case& c : cases)
    EXPECT_EQ(review::dueItems(course, kept.record(), c.at).size(), c.due) << c.at - kMonday;
}

TEST_F(LessonOneHeard, TheMostLikelyForgottenComeFirstThenTheNewInCourseOrder) {
  const ReviewItem line = {ItemKind::Line, 1, lesson(1).firstLine + 2};
  const ReviewItem word = {ItemKind::Word, 1, 3};
  review::Scheduler scheduler;
  // Both learnt on the Monday; the line lasts two days, the word eight: ten days on, the line
  // is the likelier forgotten.
  kept.reviewed(line.key(), scheduler.review({}, Grade::Good, kMonday));
  kept.reviewed(word.key(), scheduler.review({}, Grade::Easy, kMonday));
  ReviewSession session(course, kept, Mode::Due, kMonday + 10 * kDay);
  auto shown =
      sitThrough(session, kMonday + 10 * kDay, [](const ReviewItem&) { return Grade::Good; });
  std::vector<ReviewItem> expected = {line, word};
  for (const ReviewItem& item : course)
    if (item.lesson == 1 && !(item == line) && !(item == word)) expected.push_back(item);
  EXPECT_EQ(shown, expected);
}

TEST(ReviewSession, PractiseNowNeverShowsAnItemTwiceInARow) {
  struct Case {
    const char* name;
    std::vector<ReviewItem> course;
    std::size_t shown;  // grades given before the sitting ends, at most 60
  };
  const int lineOne = lesson(1).firstLine;
  std::vector<ReviewItem> lessonOneLines;
  for (int l = lineOne; l <= lesson(1).lastLine; ++l)
    lessonOneLines.push_back({ItemKind::Line, 1, l});
  const Case cases[] = {
      {"one item: shown once", {{ItemKind::Word, 1, 1}}, 1},
      {"two items", {{ItemKind::Word, 1, 1}, {ItemKind::Line, 1, lineOne}}, 60},
      {"a lesson's lines", lessonOneLines, 60},
      {"the small course", smallCourse(), 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::headless::HeadlessStateStore store;
    KeptReview kept(store);
    hearLesson(kept, 1);
    // Forgotten items come again within a round: whatever the grades, never twice in a row.
    for (int forgetEvery : {1, 2, 3, 7}) {
      SCOPED_TRACE("Again every " + std::to_string(forgetEvery));
      ReviewSession session(c.course, kept, Mode::PractiseNow, kMonday);
      std::vector<ReviewItem> shown;
      for (int i = 0; i < 60 && session.current(); ++i) {
        shown.push_back(*session.current());
        session.grade(i % forgetEvery ? Grade::Easy : Grade::Again, kMonday + i * 60);
      }
      EXPECT_EQ(shown.size(), c.shown);
      for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i] == shown[i - 1]) << "grade " << i << ": " << shown[i].key();
    }
  }
}

TEST_F(LessonOneHeard, PractiseNowLeavesTheScheduleAsItWas) {
  review::Scheduler scheduler;
  kept.reviewed("w1.1", scheduler.review({}, Grade::Good, kMonday));
  const std::optional<std::string> before = store.kept();
  const auto dueBefore = review::dueItems(course, kept.record(), kMonday + kDay);
  ReviewSession session(course, kept, Mode::PractiseNow, kMonday + kDay);
  for (int i = 0; i < 50; ++i)
    session.grade(i % 3 ? Grade::Again : Grade::Easy, kMonday + kDay);
  EXPECT_EQ(store.kept(), before);
  EXPECT_EQ(review::dueItems(course, kept.record(), kMonday + kDay), dueBefore);
  EXPECT_EQ(kept.record().schedule.size(), 1u);
}

TEST_F(LessonOneHeard, ADueSittingEndsWhenEachDueItemHasBeenGraded) {
  ReviewSession session(course, kept, Mode::Due, kMonday);
  const int all = static_cast<int>(course.size()) - 1;
  EXPECT_EQ(session.left(), all - 1);
  sitThrough(session, kMonday, [](const ReviewItem&) { return Grade::Hard; });
  EXPECT_FALSE(session.current());
  EXPECT_EQ(kept.record().schedule.size(), static_cast<std::size_t>(all));
  ReviewSession again(course, kept, Mode::Due, kMonday + 60);
  EXPECT_FALSE(again.current());
}

}  // namespace
