// The sound work of one second: three stream voices decoding and following their clips, the
// recorder's dynamic sound through the resampler, and the output's mix (target: under 5 ms).
#include <benchmark/benchmark.h>

#include "bench_sound.h"
#include "opus_fixture.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_dynamic_sound.h"
#include "platform/sdl/stream_sound_player.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

// state.range(0): how many of the three clips play; the dynamic sound always does.
void BM_MixOneSecondVoicesAndResampler(benchmark::State& state) {
  withoutAudioDevice();
  TempContent content;
  // Mono at the bit rate of the course's speech.
  writeRisingTone(content.path("speech.opus"), 60, 32'000, 1);
  auto course = content.course(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "a", "clip": "talk"}, {"name": "b", "clip": "talk"},
                                       {"name": "c", "clip": "talk"}]},
    "talk": {"frames": 1440, "sound": {"file": "speech.opus", "frames": 1440}}}})");
  platform::sdl::AudioOutput output;
  platform::sdl::StreamSoundPlayer streams(output, content.dir(), 24);
  platform::sdl::SdlDynamicSound recording(output);
  EndlessTone tone;
  recording.addSampleDataHandler({&EndlessTone::answer, tone});
  recording.play();
  timeline::Stage stage(*course->root);
  stage.start();
  const char* const names[] = {"a", "b", "c"};
  for (auto i = state.range(0); i < 3; ++i)
    stage.find(names[i])->stop();
  std::vector<float> mix(2 * 2000);
  for (auto _ : state) {
    for (int tick = 0; tick < 24; ++tick) {
      recording.serve();
      stage.tick();
      streams.follow(stage);
      std::fill(mix.begin(), mix.end(), 0.0f);
      output.mixNext(mix.data(), 2000);
      benchmark::DoNotOptimize(mix.data());
    }
  }
  state.SetLabel("per second of sound");
  if (streams.voiceCount() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("a voice did not sound");
}

BENCHMARK(BM_MixOneSecondVoicesAndResampler)->Arg(3)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
