// The sheet's words fall on pages by where the arrangement lays them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "vocabulary/word_pages.h"

namespace {

using timeline::Rect;

struct PagesCase {
  const char* layout;
  std::vector<Rect> boxes;
  std::vector<int> pages;
};

class WordPages : public testing::TestWithParam<PagesCase> {};

TEST_P(WordPages, FollowTheLayout) {
  EXPECT_EQ(vocabulary::pageOfEachWord(GetParam().boxes), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WordPages,
    testing::Values(
        PagesCase{"two columns side by side",
                  {{0, 0, 100, 40}, {0, 46, 100, 40}, {120, 0, 100, 40}, {120, 46, 100, 40}},
                  {0, 0, 0, 0}},
        PagesCase{"rows that only touch", {{0, 0, 100, 40}, {0, 40, 100, 40}}, {0, 0}},
        PagesCase{
            "two slots a page",
            {{0, 0, 100, 40}, {0, 46, 100, 50}, {0, 0, 100, 44}, {0, 46, 100, 40}, {0, 0, 100, 40}},
            {0, 0, 1, 1, 2}},
        // A later word that covers only part of an earlier one still starts a page.
        PagesCase{"a taller row reaching into the next slot",
                  {{0, 0, 100, 60}, {0, 50, 100, 40}},
                  {0, 1}},
        PagesCase{"no words", {}, {}}),
    [](const testing::TestParamInfo<PagesCase>& param) {
      std::string name = param.param.layout;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
