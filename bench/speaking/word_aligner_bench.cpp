// A learner's try of four seconds aligned against its line, as the Say it view does after each
// try (target: under a second on one core): lesson 2's first line as its voice says it, cut to
// four seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "model_lines.h"
#include "speaking/recogniser_audio.h"
#include "speaking/word_aligner.h"

namespace {

void BM_AlignFourSecondTry(benchmark::State& state) {
  setenv("COURSE_ASSETS", COURSE_BUILT_CONTENT, 0);
  const ModelLines& lines = ModelLines::built();
  const int line = lines.firstLines.at(1);
  std::vector<float> tried = lines.audio.at(line);
  tried.resize(4 * ModelLines::kRate, 0.0f);
  const auto words = speaking::spokenWordsOf(lines.text.at(line));
  speaking::WordAligner aligner(COURSE_RECOGNISER_MODEL_DIR);
  int heard = 0;
  for (auto _ : state) {
    // The try arrives at the microphone's rate; resampling it is part of the work.
    const auto samples = speaking::toRecogniserAudio(tried, ModelLines::kRate);
    heard = 0;
    for (const auto& mark : aligner.align(words, samples))
      heard += mark.heard;
  }
  state.counters["words"] = double(words.size());
  state.counters["heard"] = heard;
}
BENCHMARK(BM_AlignFourSecondTry)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
