// The rule that breaks a text into lines, with every character ten pixels wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timeline/text_lines.h"

namespace {

struct LinesCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

class TextLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, BreakAtTheBlankBeforeTheWordThatWouldPassTheWidth) {
  const LinesCase& c = GetParam();
  const std::string text = c.text;
  std::vector<std::string> got;
  for (const timeline::TextLine& line : timeline::breakIntoLines(
           text, c.width, [](std::string_view s) { return static_cast<int>(s.size()) * 10; }))
    got.push_back(text.substr(line.begin, line.end - line.begin));
  EXPECT_EQ(got, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(LinesCase{"My name is Tom.", 1000, {"My name is Tom."}},
                      LinesCase{"My name is Tom.", 70, {"My name", "is Tom."}},
                      LinesCase{"My name is Tom.", 60, {"My", "name", "is", "Tom."}},
                      // A word wider than the line has a line of its own.
                      LinesCase{"a restaurant b", 50, {"a", "restaurant", "b"}},
                      LinesCase{"one\ntwo three", 70, {"one", "two", "three"}},
                      LinesCase{"one\n\ntwo", 100, {"one", "", "two"}}, LinesCase{"", 100, {}}));

}  // namespace
