// Loading content: the built course with every arrangement checked (as a scenario loads it),
// and as the app loads it at start, with the arrangement its window shows alone (every picture
// of its art decoded once, most of the time); its longest piece when it loads a piece at a
// time, as the page does; and a table at the edge of the loader's limits. Targets: the course in
// well under a second; its longest piece within a few milliseconds (a page's turn on a phone
// four times slower must stay under 50 ms); any content within the limits in seconds at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "content/content_limits.h"
#include "content/course_content.h"
#include "temp_content.h"

namespace {

void BM_LoadBuiltCourse(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(content::loadCourse(COURSE_BUILT_CONTENT));
}
BENCHMARK(BM_LoadBuiltCourse)->Unit(benchmark::kMillisecond);

// The time is the longest piece of each load; the counter `pieces` how many pieces it took.
void BM_LongestPieceOfBuiltCourse(benchmark::State& state) {
  int pieces = 0;
  for (auto _ : state) {
    content::CourseLoading loading(COURSE_BUILT_CONTENT);
    double longest = 0;
    pieces = 0;
    for (bool more = true; more; ++pieces) {
      const auto started = std::chrono::steady_clock::now();
      more = loading.step();
      longest = std::max(
          longest,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    state.SetIterationTime(longest);
    benchmark::DoNotOptimize(loading.take());
  }
  state.counters["pieces"] = pieces;
}
BENCHMARK(BM_LongestPieceOfBuiltCourse)->UseManualTime()->Unit(benchmark::kMillisecond);

// The window's shape (width, height) picks the arrangement: the desktop's or a phone's.
void BM_StartWithTheArrangementShown(benchmark::State& state) {
  for (auto _ : state) {
    auto course = content::loadCourse(COURSE_BUILT_CONTENT, content::SoundFiles::kPresent,
                                      content::Arrangements::kWhenAskedFor);
    benchmark::DoNotOptimize(&course->nearestArrangement(int(state.range(0)), int(state.range(1))));
  }
}
BENCHMARK(BM_StartWithTheArrangementShown)
    ->Args({1280, 800})
    ->Args({390, 844})
    ->Unit(benchmark::kMillisecond);

// A course whose one table holds as many empty objects as the limit on values lets through, in
// one array (argument 0) or as the members of one object (1): the most members any one array or
// object can have.
void BM_LoadLongestTable(benchmark::State& state) {
  TempContent t;
  t.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
    "clipFiles": ["clips.json"], "tables": {"long": "long.json"}})");
  t.write("clips.json", R"({"clips": {"root": {"frames": 1}}})");
  const bool members = state.range(0) == 1;
  std::string table = members ? R"({"members": {)" : R"({"members": [)";
  for (std::int64_t i = 0; i < content::ContentLimits::kJsonValues - 100; ++i) {
    if (i > 0) table += ',';
    table += members ? "\"m" + std::to_string(i) + "\": {}" : "{}";
  }
  t.write("long.json", table + (members ? "}}" : "]}"));
  for (auto _ : state)
    benchmark::DoNotOptimize(content::loadCourse(t.dir()));
  state.counters["bytes"] = static_cast<double>(table.size());
}
BENCHMARK(BM_LoadLongestTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
