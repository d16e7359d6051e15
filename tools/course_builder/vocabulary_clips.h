#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "vocabulary_sheet.h"

namespace builder {

// Where each word's speech sits on its section's voice clip: frame 1 is silent and the clip
// rests there; word i starts on its label frame "w<i>" and the clip stops by itself on the
// frame after its speech.
struct WordVoiceLayout {
  std::vector<int> labelFrames;
  std::vector<int> stopFrames;  // frame 1, then one per word
  int frameCount = 0;
};

WordVoiceLayout layOutWordVoice(const std::vector<int>& speechFrames);

// The sound file of a section's voice, relative to the content folder.
std::string wordVoiceFile(int lesson);

// The clip file of the vocabulary panel: `voc` with its ten sections on the frames the logic's
// cues stand on, each section's sheet, words and voice, the dimmed backdrop and the close
// control `exitt`.
nlohmann::json vocabularyClips(std::vector<SheetClips> sheets,
                               const std::vector<WordVoiceLayout>& voices);

}  // namespace builder
