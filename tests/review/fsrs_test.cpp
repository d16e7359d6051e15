// The scheduler against a table of reviews worked out by the published reference scheduler
// (scripts/make-fsrs-table remakes it): from new cards, at and off their due days, the same
// day, through lapses. The table is read, never the reference.
#include "review/fsrs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using review::Grade;
using review::Memory;
using review::Scheduler;

// The file is parsed on the first call and held in a static, so references into it stay good for
// the rest of the run; the case test keeps a pointer to one of its entries. A missing or malformed
// file makes the parse throw.
const nlohmann::json& table() {
  static const nlohmann::json cases = [] {
    std::ifstream in(FSRS_CASES);
    return nlohmann::json::parse(in);
  }();
  return cases;
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& c : table()["cases"])
    names.push_back(c["name"]);
  return names;
}

TEST(Fsrs, TheWeightsAndRetentionAreThePublishedDefaults) {
  std::vector<double> weights = table()["parameters"];
  // The loop indexes kDefaultWeights by the table's length, so a difference in size has to stop
  // the test first.
  ASSERT_EQ(weights.size(), Scheduler::kDefaultWeights.size());
  for (std::size_t i = 0; i < weights.size(); ++i)
    EXPECT_DOUBLE_EQ(weights[i], Scheduler::kDefaultWeights[i]) << "weight " << i;
  EXPECT_DOUBLE_EQ(table()["desired_retention"].get<double>(), Scheduler::kDesiredRetention);
}

class FsrsCase : public ::testing::TestWithParam<std::string> {};

TEST_P(FsrsCase, EachReviewGivesTheReferenceMemoryAndInterval) {
  const nlohmann::json* found = nullptr;
  for (const auto& c : table()["cases"])
    if (c["name"] == GetParam()) found = &c;
  ASSERT_NE(found, nullptr);
  Scheduler scheduler;
  Memory memory;
  std::int64_t now = 1767603600;  // a Monday morning
  int step = 0;
  for (const auto& r : (*found)["reviews"]) {
    ++step;
    // The hours are the gap since the previous review, so they add up: gaps of 24 and 48 put the
    // second review 72 hours after the start.
    now += static_cast<std::int64_t>(r["hours"].get<int>()) * 3600;
    SCOPED_TRACE("review " + std::to_string(step));
    // Asked before memory is replaced, since the table gives the chance of recall from the old
    // state at the moment of the new review.
    EXPECT_NEAR(scheduler.retrievability(memory, now), r["retrievability"].get<double>(), 1e-9);
    memory = scheduler.review(memory, static_cast<Grade>(r["grade"].get<int>()), now);
    double stability = r["stability"];
    double difficulty = r["difficulty"];
    // The tolerance grows with the value: a stability of 2 may be off by 2e-9, one of 1000 by
    // 1e-6.
    EXPECT_NEAR(memory.stability, stability, 1e-9 * stability);
    EXPECT_NEAR(memory.difficulty, difficulty, 1e-9 * difficulty);
    int days = r["interval_days"];
    EXPECT_EQ(memory.due - now, days * Scheduler::kSecondsPerDay);
    EXPECT_EQ(memory.lastReview, now);
    EXPECT_EQ(memory.reviews, step);
  }
}

INSTANTIATE_TEST_SUITE_P(ReferenceTable, FsrsCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& param) {
                           std::string testName;
                           // GoogleTest wants letters, digits and underscores here, so "a-b"
                           // becomes "a_b". Two case names that differ only in such characters
                           // would clash.
                           for (char c : param.param)
                             testName += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return testName;
                         });

TEST(Fsrs, LapsesCountAgainsAfterTheFirstReview) {
  Scheduler scheduler;
  // Again on a blank Memory is no lapse. The Again on day 9 and the one a minute later count one
  // each, which makes the 2 below.
  Memory memory = scheduler.review({}, Grade::Again, 0);
  EXPECT_EQ(memory.lapses, 0);
  memory = scheduler.review(memory, Grade::Good, 2 * Scheduler::kSecondsPerDay);
  memory = scheduler.review(memory, Grade::Again, 9 * Scheduler::kSecondsPerDay);
  memory = scheduler.review(memory, Grade::Again, 9 * Scheduler::kSecondsPerDay + 60);
  EXPECT_EQ(memory.lapses, 2);
}

}  // namespace
