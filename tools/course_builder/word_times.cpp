/*
 * Builds the table of word times for a lesson's lines, reusing stored results where it can. Lines
 * whose cache file holds a JSON array are taken as they are; the rest are queued, shared among
 * threads that each own an aligner, then written back to the cache. `lines` and `spoken` are
 * parallel: index i means the same line in both, and in the results.
 */
#include "word_times.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

#include "speaking/recogniser_audio.h"
#include "speaking/word_aligner.h"
#include "speech_levels.h"

namespace builder {
namespace {

// Raised when the aligner's rules change, so that every line is aligned again.
constexpr int kWordTimesVersion = 2;

// The version is part of the name, so raising it makes older files go unmatched: key "ab" at
// version 2 gives "ab.words2.json".
std::filesystem::path cacheFileOf(const std::filesystem::path& cache, const SpokenLine& line) {
  return cache / (line.cacheKey + ".words" + std::to_string(kWordTimesVersion) + ".json");
}

nlohmann::json alignedWords(speaking::WordAligner& aligner, const LessonLine& line,
                            const SpokenLine& spoken) {
  const ProcessedLine processed = processSpeech(spoken.raw);
  const auto words = speaking::spokenWordsOf(line.text);
  const auto marks =
      aligner.align(words, speaking::toRecogniserAudio(processed.samples, kOutputRate));
  nlohmann::json out = nlohmann::json::array();
  // Turns sample positions into whole milliseconds; the divisions below drop any fraction.
  const int samplesPerMillisecond = speaking::WordAligner::kRate / 1000;
  for (size_t i = 0; i < words.size(); ++i) {
    out.push_back({{"word", words[i].shown},
                   {"from", marks[i].firstSample / samplesPerMillisecond},
                   {"to", marks[i].endSample / samplesPerMillisecond},
                   {"heard", marks[i].heard}});
  }
  return out;
}

}  // namespace

nlohmann::json wordTimesTable(const std::vector<const LessonLine*>& lines,
                              const std::vector<SpokenLine>& spoken,
                              const std::filesystem::path& cache, int threads) {
  std::vector<nlohmann::json> words(lines.size());
  std::vector<size_t> toAlign;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::ifstream in(cacheFileOf(cache, spoken[i]));
    // With exceptions off, a missing or malformed file yields a discarded value, which is not an
    // array, so the line is queued.
    nlohmann::json kept = nlohmann::json::parse(in, nullptr, false);
    if (in && kept.is_array()) {
      words[i] = std::move(kept);
    } else {
      toAlign.push_back(i);
    }
  }
  // One decoder a thread, each made here: making one swaps the library's log file, which is not
  // safe while another is made.
  std::vector<std::unique_ptr<speaking::WordAligner>> aligners;
  // Zero when every line was kept, so no aligner is then made; a thread count below 1 counts as 1.
  const size_t workers = std::min(toAlign.size(), size_t(std::max(threads, 1)));
  for (size_t t = 0; t < workers; ++t)
    aligners.push_back(std::make_unique<speaking::WordAligner>(COURSE_RECOGNISER_MODEL_DIR));
  std::atomic<size_t> next{0};
  std::vector<std::thread> running;
  for (auto& aligner : aligners) {
    running.emplace_back([&, a = aligner.get()] {
      // The atomic increment gives each queue position to one thread, so no two threads write the
      // same element of `words` and no lock is needed.
      for (size_t n; (n = next++) < toAlign.size();) {
        const size_t i = toAlign[n];
        words[i] = alignedWords(*a, *lines[i], spoken[i]);
      }
    });
  }
  for (std::thread& t : running)
    t.join();
  for (size_t i : toAlign) {
    // Through a temporary file, so that two builds sharing the cache never read half of one.
    std::filesystem::path file = cacheFileOf(cache, spoken[i]), part = file;
    part += ".part";
    std::ofstream(part) << words[i].dump();
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
  }
  std::printf("word times: %zu lines aligned, %zu kept\n", toAlign.size(),
              lines.size() - toAlign.size());
  nlohmann::json table = {{"lines", nlohmann::json::array()}};
  // Moves the words out, so this must follow the cache writes above.
  for (size_t i = 0; i < lines.size(); ++i)
    table["lines"].push_back({{"line", lines[i]->number}, {"words", std::move(words[i])}});
  return table;
}

}  // namespace builder
