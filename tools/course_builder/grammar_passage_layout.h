#pragma once

#include <string>
#include <vector>

#include "build_error.h"
#include "course/course_contract.h"
#include "grammar_rules.h"

namespace builder {

// How the narration may be paced. The narrator speaks at the voice's own rate, slowed by a
// tenth at the most, in whole steps so that a small edit keeps the cached speech of the other
// passages: a passage is filled by its words, not by slowing. Pauses between sentences fill
// what the speech leaves, within bounds, and every passage ends a moment before its cue. A
// sentence the learner says after the narrator is followed by its own length and a second
// more, however the rest is paced.
struct NarrationPace {
  double fastest = 1.0;  // duration_stretch, from the voice's own rate
  double slowest = 1.1;
  double step = 0.05;
  int leadFrames = 12;          // after the label: the slide shows before the voice comes
  int minGapFrames = 12;        // the least pause between two sentences
  int preferredGapFrames = 30;  // what the choice of pace aims at
  int maxGapFrames = 72;        // the longest pause between two sentences
  int minTailFrames = course::kFramesPerSecond;  // speech ends at least this long before the cue
  int maxTailFrames = 96;                        // and no longer than this
  int repeatFrames = course::kFramesPerSecond;   // after a repeated sentence, beyond its length
};

// The frames a passage may speak on: from its label (frame 2 for the first) to its step cue,
// or to the end frame for the last. `label` is empty for the first passage.
struct Passage {
  std::string label;
  int slide = 0;  // the slide frame it belongs to
  int start = 0;
  int end = 0;  // the cue frame that ends it
  int frames() const { return end - start; }
};

std::vector<Passage> passagesOf(const NarrationRule& rule);

// A passage whose speech cannot be laid between its label and its cue: too long even at the
// quickest pace, or so short that it leaves more silence than the pace allows even at the
// slowest. The message names the topic and the passage.
class PassageDoesNotFit : public BuildError {
 public:
  PassageDoesNotFit(const std::string& where, const std::string& problem);
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

// "topic 3, passage \"l2\" (slide 3, \"Short answers\")", counting the slides as the learner
// sees them; the first passage is named by its frame.
std::string passageName(int topic, const Passage& passage, const std::string& heading);

// Which sentences of a passage the learner says after the narrator; empty for none.
using RepeatedSentences = std::vector<bool>;

// The pace for a passage from its sentences' speech at the voice's own rate, in seconds: the
// slowest that leaves the preferred pause between sentences, else the slowest that leaves the
// least pause. Throws PassageDoesNotFit.
double choosePassageStretch(const std::string& where, const Passage& passage,
                            const std::vector<double>& naturalSeconds,
                            const RepeatedSentences& repeated, const NarrationPace& pace = {});

// Whether speech lasting `speechFrames` (per sentence) fits the passage with the least pauses.
bool passageFits(const Passage& passage, const std::vector<int>& speechFrames,
                 const RepeatedSentences& repeated, const NarrationPace& pace = {});

// Where each sentence of a passage starts, given how many frames each one's speech lasts at the
// chosen pace: even pauses between them up to the longest allowed (a repeated sentence's pause
// no shorter than its own), the rest after the last. Throws PassageDoesNotFit.
std::vector<int> layOutPassage(const std::string& where, const Passage& passage,
                               const std::vector<int>& speechFrames,
                               const RepeatedSentences& repeated, const NarrationPace& pace = {});

}  // namespace builder
