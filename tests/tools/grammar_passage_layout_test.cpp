// The pace and pauses of a narration passage, on passages small enough to follow by hand.
#include <gtest/gtest.h>

#include "course_builder/grammar_passage_layout.h"

namespace {

using builder::NarrationPace;
using builder::Passage;

// Frames 2 to 242: 240 frames, of which 204 are room for speech and pauses (12 lead, 24 tail).
const Passage kPassage{"", 2, 2, 242};

struct PaceCase {
  const char* what;
  std::vector<double> naturalSeconds;
  double stretch;  // 0: the build stops
  const char* problem;
};

const PaceCase kPaceCases[] = {
    // Speech is counted a frame longer per sentence, for rounding. 2 x 2 s at 1.4: 134.4 + 2
    // frames, with the preferred pause of 30: 166.
    {"the slowest when it fits", {2.0, 2.0}, 1.4, ""},
    // 2 x 3 s: 1.15 gives 165.6 + 2 + 30 = 197.6; 1.2 gives 204.8 > 204.
    {"quicker when the pause must stay", {3.0, 3.0}, 1.15, ""},
    // 2 x 3.7 s: the preferred pause fits at no pace; the least pause of 12 fits at 1.05.
    {"the least pause when tight", {3.7, 3.7}, 1.05, ""},
    {"too long even at the quickest", {4.5, 4.5}, 0, "write less"},
    // 1 s at 1.4 leaves 170 frames: more than the tail of 96 allows.
    {"too short even at the slowest", {1.0}, 0, "of silence even at the slowest pace"},
};

TEST(GrammarPassagePace, ChoosesTheSlowestPaceThatLeavesItsPauses) {
  for (const PaceCase& c : kPaceCases) {
    SCOPED_TRACE(c.what);
    if (c.stretch > 0) {
      EXPECT_NEAR(builder::choosePassageStretch("here", kPassage, c.naturalSeconds, {}), c.stretch,
                  1e-9);
    } else {
      try {
        builder::choosePassageStretch("topic 9, passage \"l2\"", kPassage, c.naturalSeconds, {});
        ADD_FAILURE() << "no stop";
      } catch (const builder::PassageDoesNotFit& e) {
        EXPECT_EQ(e.where(), "topic 9, passage \"l2\"");
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
      }
    }
  }
}

struct LayoutCase {
  const char* what;
  std::vector<int> speechFrames;
  std::vector<int> starts;  // empty: the build stops
};

const LayoutCase kLayoutCases[] = {
    // 204 - 120 = 84 spare frames: two pauses of 42, the tail keeps its 24.
    {"even pauses", {40, 40, 40}, {14, 96, 178}},
    // 204 - 60 = 144 spare: pauses stop at 72, and the tail takes the rest (24 + 0).
    {"pauses at their longest", {20, 20, 20}, {14, 106, 198}},
    {"one sentence", {150}, {14}},
    {"runs past the cue", {100, 100}, {}},
    {"leaves a silence before the cue", {10, 10}, {}},
};

TEST(GrammarPassageLayout, SpreadsThePausesAndKeepsTheMargins) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.what);
    if (!c.starts.empty()) {
      EXPECT_EQ(builder::layOutPassage("here", kPassage, c.speechFrames, {}), c.starts);
    } else {
      EXPECT_THROW(builder::layOutPassage("here", kPassage, c.speechFrames, {}),
                   builder::PassageDoesNotFit);
    }
  }
}

TEST(GrammarPassages, RunFromEachLabelToTheNextCue) {
  builder::NarrationRule rule{"t", 1, {100, 250}, 400};
  std::vector<Passage> passages = builder::passagesOf(rule);
  ASSERT_EQ(passages.size(), 3u);
  const std::tuple<std::string, int, int, int> expected[] = {
      {"", 2, 2, 100}, {"l1", 3, 101, 250}, {"l2", 4, 251, 400}};
  for (size_t i = 0; i < passages.size(); ++i) {
    EXPECT_EQ(std::tie(passages[i].label, passages[i].slide, passages[i].start, passages[i].end),
              expected[i]);
  }
}

}  // namespace
