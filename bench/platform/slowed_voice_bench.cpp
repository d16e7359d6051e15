// The slowed voice's work: decoding a line of the course's own first track and stretching it to
// three quarters of its speed, per second of speech that comes out.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/sdl/slowed_voice.h"

namespace {

void BM_SlowOneLineOfTheFirstTrack(benchmark::State& state) {
  const auto track = std::filesystem::path(COURSE_BUILT_CONTENT) / "generated" / "mysound.opus";
  double seconds = 0;
  for (auto _ : state) {
    // Line 3's stretch: frames 242 to 464 of the track, about nine seconds.
    auto out = platform::sdl::SlowedVoice::stretchWhole(track, 24, 242, 464, 0.75);
    seconds += static_cast<double>(out.size()) / 48'000;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["speech_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SlowOneLineOfTheFirstTrack)->Unit(benchmark::kMillisecond);

}  // namespace
