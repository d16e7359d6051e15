// Peak resident memory while a whole conversation track plays (target: under 60 MB): the
// track is decoded a little at a time, so memory must not grow with its length.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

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

// Resident now, so that the playback's own peak shows even after another benchmark of this
// program has raised the process's peak.
double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

void BM_PlayWholeTrackPeakMemory(benchmark::State& state) {
  withoutAudioDevice();
  TempContent content;
  writeRisingTone(content.path("track.opus"), kTrackFrames / 24.0, 32'000, 1);
  auto course = content.course(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "track", "clip": "track"}]},
    "track": {"frames": 19300, "sound": {"file": "track.opus", "frames": 19300}}}})");
  const double before = residentMegabytes();
  double during = before;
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
      if (frame % 240 == 0) during = std::max(during, residentMegabytes());
    }
  }
  state.counters["playback_rss_peak_MB"] = during;
  state.counters["rss_before_playback_MB"] = before;
  state.counters["process_peak_rss_MB"] = peakResidentMegabytes();
}

BENCHMARK(BM_PlayWholeTrackPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
