// Ticks per second of a stage shaped like the course's: about 300 clips in a few levels, about
// 30 of them playing, cues on some frames.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "timeline/stage.h"

namespace {

using timeline::ClipDef;
using timeline::Placement;

struct Library {
  std::deque<ClipDef> defs;
  ClipDef& make(const std::string& name, int frames, bool autoPlay) {
    defs.emplace_back();
    ClipDef& d = defs.back();
    d.name = name;
    d.frameCount = frames;
    d.autoPlay = autoPlay;
    return d;
  }
  static void place(ClipDef& parent, const std::string& name, const ClipDef& child) {
    Placement p;
    p.name = name;
    p.clip = &child;
    p.frames = {1, parent.frameCount};
    p.keys.push_back({1, 0, 0, 1, 1, 1});
    parent.placements.push_back(p);
  }
};

void BM_TickCourseShapedStage(benchmark::State& state) {
  Library lib;
  ClipDef& root = lib.make("root", 1, false);
  ClipDef& idle = lib.make("idle", 1, false);
  ClipDef& looping = lib.make("looping", 400, true);
  // 30 panels of 9 idle controls and one looping clip: 30 + 270 + 1 clips, 30 of them playing.
  ClipDef& panel = lib.make("panel", 1, false);
  for (int i = 0; i < 9; ++i)
    Library::place(panel, "control" + std::to_string(i), idle);
  Library::place(panel, "anim", looping);
  for (int i = 0; i < 30; ++i)
    Library::place(root, "panel" + std::to_string(i), panel);

  timeline::Stage stage(root);
  long cuesRun = 0;
  for (int i = 0; i < 30; ++i) {
    for (int frame = 25; frame <= 400; frame += 25) {
      stage.cues().add("panel" + std::to_string(i) + "/anim", frame,
                       [&cuesRun](timeline::Clip&) { ++cuesRun; });
    }
  }
  stage.start();
  for (auto _ : state)
    stage.tick();
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cues"] = static_cast<double>(cuesRun);
}
BENCHMARK(BM_TickCourseShapedStage);

}  // namespace
