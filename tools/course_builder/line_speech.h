#pragma once

#include <string>
#include <vector>

#include "speech_cache.h"
#include "speech_levels.h"
#include "speech_synthesiser.h"

namespace builder {

struct SpeechRequest {
  std::string text;
  Delivery delivery;
};

// A synthesised line: what the synthesiser made (kept small, at its own rate) and its measures once
// processed for the track.
struct SpokenLine {
  std::string cacheKey;  // what the speech is stored under
  RawSpeech raw;
  double seconds = 0;
  Levels levels;
  bool peakLimited = false;
};

// Resamples to 48 kHz, trims and normalises: the samples that go on the track.
ProcessedLine processSpeech(const RawSpeech& raw);

// Speaks every request, from the cache where it can, on `threads` threads; prints progress as
// "<stage>: n/N lines".
std::vector<SpokenLine> speakLines(Synthesiser& synthesiser, const SpeechCache& cache,
                                   const std::vector<SpeechRequest>& requests, int threads,
                                   const std::string& stage);

}  // namespace builder
