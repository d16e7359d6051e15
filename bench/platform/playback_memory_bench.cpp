// Peak resident memory while a whole conversation track plays (target: under 60 MB): the
// track is decoded a little at a time, so memory must not grow with its length.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "bench_sound.h"
#include "opus_fixture.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/stream_sound_player.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

constexpr int kTrackFrames = 19'300;  // the longest conversation track, at 24 fps

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

void BM_PlayWholeTrackPeakMemory(benchmark::State& state) {
  withoutAudioDevice();
  TempContent content;
  writeRisingTone(content.path("track.opus"), kTrackFrames / 24.0, 32'000, 1);
  auto course = content.course(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "track", "clip": "track"}]},
    "track": {"frames": 19300, "sound": {"file": "track.opus", "frames": 19300}}}})");
  const double before = peakResidentMegabytes();
  for (auto _ : state) {
    platform::sdl::AudioOutput output;
    platform::sdl::StreamSoundPlayer streams(output, content.dir(), 24);
    timeline::Stage stage(*course->root);
    stage.start();
    std::vector<float> mix(2 * 2000);
    for (int frame = 1; frame < kTrackFrames; ++frame) {
      streams.follow(stage);
      std::fill(mix.begin(), mix.end(), 0.0f);
      output.mixNext(mix.data(), 2000);
      stage.tick();
    }
  }
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
  state.counters["rss_before_playback_MB"] = before;
}

BENCHMARK(BM_PlayWholeTrackPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
