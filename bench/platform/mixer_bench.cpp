// The sound work of one second: three stream voices decoding and following their clips, the
// recorder's dynamic sound through the resampler, and the output's mix (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_sound.h"
#include "opus_fixture.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_dynamic_sound.h"
#include "platform/sdl/stream_sound_player.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

// Three clips on `track` files of the folder; state.range(0) of them play, with the dynamic
// sound beside them.
void mixOneSecond(benchmark::State& state, const TempContent& content,
                  const char* const tracks[3]) {
  auto course = content.course(std::string(R"({"clips": {
    "root": {"frames": 1, "children": [{"name": "a", "clip": "a"}, {"name": "b", "clip": "b"},
                                       {"name": "c", "clip": "c"}]},
    "a": {"frames": 1440, "sound": {"file": ")") +
                               tracks[0] + R"(", "frames": 1440}},
    "b": {"frames": 1440, "sound": {"file": ")" +
                               tracks[1] + R"(", "frames": 1440}},
    "c": {"frames": 1440, "sound": {"file": ")" +
                               tracks[2] + R"(", "frames": 1440}}}})");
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

// A rising tone, mono at the bit rate of the course's speech.
void BM_MixOneSecondToneVoicesAndResampler(benchmark::State& state) {
  withoutAudioDevice();
  TempContent content;
  writeRisingTone(content.path("speech.opus"), 60, 32'000, 1);
  const char* const tracks[3] = {"speech.opus", "speech.opus", "speech.opus"};
  mixOneSecond(state, content, tracks);
}

// The course's own three conversation tracks, as the content builder made them.
void BM_MixOneSecondCourseTracksAndResampler(benchmark::State& state) {
  withoutAudioDevice();
  TempContent content;
  const char* const tracks[3] = {"mysound.opus", "mysound2.opus", "mysound3.opus"};
  for (const char* track : tracks) {
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::path(COURSE_BUILT_CONTENT) / "generated" / track,
                               content.path(track), error);
    if (error) {
      state.SkipWithError("the built content has no conversation tracks");
      return;
    }
  }
  mixOneSecond(state, content, tracks);
}

BENCHMARK(BM_MixOneSecondToneVoicesAndResampler)
    ->Arg(3)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOneSecondCourseTracksAndResampler)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
