#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "grammar_rules.h"
#include "grammar_sources.h"

namespace builder {

// One narration clip as built: its passage labels and, where it speaks, its recording.
// One sentence as laid on its narration clip, for the reports that listen to the recording.
struct LaidSentence {
  int frame = 0;  // where its speech starts
  int speechFrames = 0;
  std::string text;
  bool repeat = false;  // the learner says it after the narrator
};

struct BuiltNarration {
  const NarrationRule* rule = nullptr;
  std::vector<std::pair<int, std::string>> labels;  // frame, passage label
  std::string soundFile;                            // empty for a clip that never speaks
  std::vector<LaidSentence> sentences;
};

// The clip holding narration `rule`'s recording and passage labels.
std::string narrationClipName(const NarrationRule& rule);
// The recording of a narration clip, relative to the content folder.
std::string narrationSoundFile(const NarrationRule& rule);

// The passage labels of a narration clip, each on the frame after its step cue.
std::vector<std::pair<int, std::string>> passageLabels(const NarrationRule& rule);

// The width in design pixels of `text` in the app's face at `size`, bold or regular.
using TextWidth = std::function<int(const std::string& text, int size, bool bold)>;

// generated/grammar.json: the narration clips, the six slide clips with their controls, and
// the controls' looks. Every name starts with "grammar".
nlohmann::json grammarClips(const std::vector<GrammarTopic>& topics,
                            const std::vector<BuiltNarration>& narration, const TextWidth& width);

}  // namespace builder
