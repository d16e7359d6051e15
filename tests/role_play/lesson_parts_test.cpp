// The parts a lesson offers, and the order a tap on "Take a part" goes through them.
#include <gtest/gtest.h>

#include "role_play/lesson_parts.h"

namespace {

TEST(LessonParts, PartAfterGoesThroughEachPartAndBackToNone) {
  const std::vector<std::string> parts = {"Tom", "Anna"};
  struct Case {
    std::string part, next;
  } cases[] = {{"", "Tom"}, {"Tom", "Anna"}, {"Anna", ""}, {"Leo", "Tom"}};
  for (const Case& c : cases)
    EXPECT_EQ(role_play::partAfter(parts, c.part), c.next) << "after \"" << c.part << "\"";
  EXPECT_EQ(role_play::partAfter({}, ""), "");
}

}  // namespace
