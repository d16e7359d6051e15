/*
 * Turns a batch of speech requests into measured lines, taking each from the cache or else from
 * the synthesiser. speakLines makes the first cache lookup on the calling thread, builds one keyed
 * task per request and hands the lot to the work pool. The result is sized beforehand and a task
 * writes only its own slot, so the slots need no lock and keep the order of the requests.
 */
#include "line_speech.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "keyed_work_pool.h"
#include "soxr_resampler.h"

namespace builder {

ProcessedLine processSpeech(const RawSpeech& raw) {
  return trimAndNormalise(resample(raw.samples, raw.sampleRate, kOutputRate));
}

std::vector<SpokenLine> speakLines(Synthesiser& synthesiser, const SpeechCache& cache,
                                   const std::vector<SpeechRequest>& requests, int threads,
                                   const std::string& stage) {
  std::vector<SpokenLine> spoken(requests.size());
  std::atomic<int> done{0}, synthesised{0};
  std::mutex printing;
  const int total = static_cast<int>(requests.size());

  std::vector<KeyedTask> tasks;
  std::map<std::string, int> laneLines;
  for (size_t i = 0; i < requests.size(); ++i) {
    const SpeechRequest& request = requests[i];
    std::string key = SpeechCache::keyOf(request.text, request.delivery);
    bool cached = false;
    if (auto hit = cache.find(key)) {
      spoken[i].raw = std::move(*hit);
      cached = true;
    }
    // Cached lines need no synthesiser, so they do not wait for one. A lane's lines are dealt
    // in turn to its workers; which worker speaks a line does not change its speech.
    std::string poolKey = "cached-" + std::to_string(i);
    if (!cached) {
      const std::string lane = synthesiser.laneOf(request.delivery.voice);
      const int workers = std::max(1, synthesiser.workersOf(request.delivery.voice));
      // The counter moves only for uncached lines: with 2 workers a lane's lines get #0, #1, #0
      // and so on.
      poolKey = lane + " #" + std::to_string(laneLines[lane]++ % workers);
    }
    // The index, key and cached flag are copied because they change or end with each loop turn.
    // The rest are references to locals here, so the pool must finish before this function
    // returns.
    tasks.push_back({poolKey, [&, i, key, cached] {
                       SpokenLine& line = spoken[i];
                       line.cacheKey = key;
                       if (!cached) {
                         // Another preset's build may have spoken it meanwhile.
                         if (auto hit = cache.find(key)) {
                           line.raw = std::move(*hit);
                         } else {
                           line.raw =
                               synthesiser.synthesise(requests[i].text, requests[i].delivery);
                           cache.store(key, line.raw);
                           ++synthesised;
                         }
                       }
                       ProcessedLine processed = processSpeech(line.raw);
                       line.seconds = processed.seconds;
                       line.levels = processed.levels;
                       line.peakLimited = processed.peakLimited;
                       // Each task keeps the count its own increment gave, so no count is reported
                       // twice: 60 lines report at 25, 50 and 60.
                       int n = ++done;
                       if (n % 25 == 0 || n == total) {
                         std::lock_guard lock(printing);
                         std::printf("%s: %d/%d lines (%d synthesised)\n", stage.c_str(), n, total,
                                     synthesised.load());
                         std::fflush(stdout);
                       }
                     }});
  }
  runKeyedTasks(std::move(tasks), threads);
  return spoken;
}

}  // namespace builder
