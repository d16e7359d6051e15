#pragma once

#include <string>
#include <vector>

namespace builder {

// What the grammar logic fixes about each narration clip: its name, the topic whose slides it
// steps, the frames of its step cues and its end frame. A clip that never speaks carries its
// labels but no sound.
struct NarrationRule {
  std::string name;
  int topic = 0;
  std::vector<int> stepCues;
  int endFrame = 0;
  bool speaks = true;
};

inline const std::vector<NarrationRule>& narrationRules() {
  static const std::vector<NarrationRule> rules{
      {"l1", 1, {1104, 2466, 3584, 4809}, 6169},
      {"l2", 2, {679, 1416, 2000, 3289, 4437}, 5911},
      {"l3", 3, {3582, 6586, 9649, 13660, 14719, 16202}, 17103},
      {"l4p1", 4, {1373, 2206, 3147, 4206, 5164, 5677, 6820}, 7227},
      {"l4p2", 4, {1892, 3459, 5343, 7941, 8520, 9415}, 9530, false},
      {"l4p3",
       4,
       {859, 1753, 2735, 3963, 5329, 6821, 8528, 9893, 11836, 13442, 15356, 15890},
       17913,
       false},
      {"l5", 5, {1627, 3717, 4874}, 5923},
      {"l6", 6, {1198, 2263, 3697}, 5108},
  };
  return rules;
}

// Frames of each topic's slide clip: the start frame and one frame per slide.
constexpr int kGrammarTopicCount = 6;
constexpr int kSlideClipFrames[kGrammarTopicCount] = {6, 7, 8, 9, 5, 5};

// The passage of the first slide starts on frame 2; frame 1 is the silent rest.
constexpr int kFirstPassageFrame = 2;

// Passage label k stands on the frame just after step cue k: it never carries a cue, and a jump
// to it takes up the speech the moment the slide has changed.
inline int passageLabelFrame(const NarrationRule& rule, int k) {
  return rule.stepCues[k - 1] + 1;
}

inline std::string passageLabel(int k) {
  return "l" + std::to_string(k);
}

}  // namespace builder
