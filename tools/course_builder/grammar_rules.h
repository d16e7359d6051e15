#pragma once

#include <string>
#include <vector>

#include "grammar/grammar_contract.h"
#include "grammar/narration_table.h"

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

// The course's narration clips, from the same table the app's cues are made from.
inline const std::vector<NarrationRule>& narrationRules() {
  static const std::vector<NarrationRule> rules = [] {
    std::vector<NarrationRule> made;
    for (const grammar::Narration& n : grammar::kNarrations) {
      made.push_back(
          {n.clip, n.topic, {n.stepCues.begin(), n.stepCues.end()}, n.endFrame, n.speaks});
    }
    return made;
  }();
  return rules;
}

// Frames of each topic's slide clip: the start frame and one frame per slide.
constexpr int kGrammarTopicCount = grammar::kTopicCount;
inline constexpr const auto& kSlideClipFrames = grammar::kSlideFrames;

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
