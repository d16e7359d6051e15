// The tab stack's invariant, over every run of open tabs and every click: once the tabs are at
// rest, the open tabs are none or a run from some tab m to tab 6, each open tab's stage is open
// and every other stage closed, and the stage seen (the highest open) is topic 7 - m.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_run.h"

namespace {

constexpr int kNone = 7;  // a run that starts after tab 6: nothing open

struct Click {
  int firstOpen;  // the run of open tabs before the click, from this tab to tab 6
  bool close;     // the close control of `tab`, or the tab itself
  int tab;
};

void PrintTo(const Click& c, std::ostream* os) {
  *os << "open from " << c.firstOpen << (c.close ? ", close " : ", open ") << c.tab;
}

int firstOpenAfter(const Click& c) {
  if (c.close) return c.tab + 1;
  return std::min(c.firstOpen, c.tab);
}

std::vector<Click> everyClick() {
  std::vector<Click> all;
  for (int m = 1; m <= kNone; ++m) {
    for (int k = 1; k <= 6; ++k) {
      all.push_back({m, false, k});
      if (k >= m) all.push_back({m, true, k});
    }
  }
  return all;
}

const char* const kCloseControls[] = {"movieClip_13", "movieClip_12", "movieClip_11",
                                      "movieClip_10", "movieClip_9",  "movieClip_7"};

class TabStack : public ::testing::TestWithParam<Click> {
 protected:
  TabStack() { s_.run("tick 203\nclick a1\ntick 140\n"); }

  static std::string tab(int k) { return "grammar/grammer/movieClip_" + std::to_string(k); }
  static std::string stage(int n) { return "grammar/grammer/stageg/stageg" + std::to_string(n); }
  int frameOf(const std::string& path) { return s_.stage().at(path).currentFrame(); }

  CourseRun s_;
};

TEST_P(TabStack, OpenTabsStayOneRunEndingWithTheLastTab) {
  const Click& c = GetParam();
  if (c.firstOpen != kNone) s_.run("click " + tab(c.firstOpen) + "\ntick 10\n");
  if (c.close) {
    s_.run("click " + tab(c.tab) + "/" + kCloseControls[c.tab - 1] + "\n");
  } else {
    s_.run("click " + tab(c.tab) + "\n");
  }
  s_.run("tick 30\n");
  const int m = firstOpenAfter(c);
  int seen = 0;
  for (int k = 1; k <= 6; ++k) {
    const bool open = k >= m;
    EXPECT_EQ(frameOf(tab(k)), open ? 150 : 141) << "tab " << k;
    EXPECT_EQ(frameOf(stage(7 - k)), open ? 11 : 1) << "stage " << 7 - k;
    if (open) seen = std::max(seen, 7 - k);
  }
  EXPECT_EQ(seen, m == kNone ? 0 : 7 - m);
  EXPECT_EQ(s_.query("heard"), "heard none");
}

INSTANTIATE_TEST_SUITE_P(EveryClick, TabStack, ::testing::ValuesIn(everyClick()));

}  // namespace
