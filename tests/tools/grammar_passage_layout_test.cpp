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
  builder::RepeatedSentences repeated;
  double stretch;  // 0: the build stops
  const char* problem;
};

const PaceCase kPaceCases[] = {
    // Speech is counted a frame longer per sentence, for rounding. 2 x 2 s at 1.1: 105.6 + 2
    // frames, with the preferred pause of 30: 137.6.
    {"the slowest when it fits", {2.0, 2.0}, {}, 1.1, ""},
    // 2 x 3.3 s: 1.05 gives 166.3 + 2 + 30 = 198.3; 1.1 gives 206.2 > 204.
    {"quicker when the pause must stay", {3.3, 3.3}, {}, 1.05, ""},
    // 2 x 3.7 s: the preferred pause fits at no pace; the least pause of 12 fits at 1.05.
    {"the least pause when tight", {3.7, 3.7}, {}, 1.05, ""},
    {"too long even at the quickest", {4.5, 4.5}, {}, 0, "write less"},
    // 1 s at 1.1 leaves 201 frames: more than the tail of 96 allows.
    {"too short even at the slowest", {1.0}, {}, 0, "of silence even at the slowest pace"},
    // 2 x 2.3 s with the first said after the narrator: at 1.1 its 61.7 frames and their pause
    // of 85.7 leave 245.2 > 240 frames; at 1.05 they take 236.9.
    {"quicker to leave the learner's turn", {2.3, 2.3}, {true, false}, 1.05, ""},
    // 2 x 2.5 s fits at 1.1 with pauses to spare, but not with the first one said again.
    {"no room for the learner's turn", {2.5, 2.5}, {true, false}, 0, "write less"},
};

TEST(GrammarPassagePace, ChoosesTheSlowestPaceThatLeavesItsPauses) {
  for (const PaceCase& c : kPaceCases) {
    SCOPED_TRACE(c.what);
    if (c.stretch > 0) {
      EXPECT_NEAR(builder::choosePassageStretch("here", kPassage, c.naturalSeconds, c.repeated),
                  c.stretch, 1e-9);
    } else {
      try {
        builder::choosePassageStretch("topic 9, passage \"l2\"", kPassage, c.naturalSeconds,
                                      c.repeated);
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
  builder::RepeatedSentences repeated;
  std::vector<int> starts;  // empty: the build stops
};

const LayoutCase kLayoutCases[] = {
    // 204 - 120 = 84 spare frames: two pauses of 42, the tail keeps its 24.
    {"even pauses", {40, 40, 40}, {}, {14, 96, 178}},
    // 204 - 60 = 144 spare: pauses stop at 72, and the tail takes the rest (24 + 0).
    {"pauses at their longest", {20, 20, 20}, {}, {14, 106, 198}},
    {"one sentence", {150}, {}, {14}},
    {"runs past the cue", {100, 100}, {}, {}},
    {"leaves a silence before the cue", {10, 10}, {}, {}},
    // The second is said again: 40 frames and a second (64) after it; the first pause takes the
    // 20 frames left.
    {"room to say a sentence again", {40, 40, 40}, {false, true, false}, {14, 74, 178}},
    // Unrepeated the last would end 56 frames before the cue; said again it needs 64.
    {"room to say the last sentence again", {60, 40}, {false, true}, {14, 138}},
    {"no room to say it again", {100, 60}, {true, false}, {}},
};

TEST(GrammarPassageLayout, SpreadsThePausesAndKeepsTheMargins) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.what);
    if (!c.starts.empty()) {
      EXPECT_EQ(builder::layOutPassage("here", kPassage, c.speechFrames, c.repeated), c.starts);
    } else {
      EXPECT_THROW(builder::layOutPassage("here", kPassage, c.speechFrames, c.repeated),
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
