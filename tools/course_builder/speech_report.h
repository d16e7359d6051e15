#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lesson_source.h"
#include "line_speech.h"
#include "voice_cast.h"

namespace builder {

// What a natural delivery looks like, for lines nobody listens to before they ship.
struct SpeechNorms {
  // Counted over the whole line, its pauses included: short lines of several exclamations
  // ("Bye, Mum! Bye, Dad!") run slower than running sentences.
  double slowestWordsPerSecond = 1.5;
  double fastestWordsPerSecond = 4.0;
  // Beginner listening courses leave about a second between turns: time to take a line in,
  // never so long that the conversation stops.
  double shortestGapSeconds = 0.5;
  double longestGapSeconds = 2.0;
  double peakLimitDb = -0.1;      // below full scale
  double loudnessSpreadDb = 3.0;  // between the quietest and loudest speaker
};

int countWords(const std::string& text);

struct SpeechReport {
  nlohmann::json json;
  std::vector<std::string> problems;  // empty: every check holds
  std::string summary;
};

// Measures each line (duration against its words, the silence after it, peak, loudness) and each
// speaker. `gapFrames` holds the silence after each line on its track (silenceAfterLines); when
// it is empty, gaps are neither reported nor checked.
SpeechReport reportSpeech(const std::vector<const LessonLine*>& lines,
                          const std::vector<SpokenLine>& spoken, const std::vector<int>& gapFrames,
                          const VoiceCast& cast, const SpeechNorms& norms);
SpeechReport reportSpeech(const std::vector<const LessonLine*>& lines,
                          const std::vector<SpokenLine>& spoken, const VoiceCast& cast,
                          const SpeechNorms& norms);

}  // namespace builder
