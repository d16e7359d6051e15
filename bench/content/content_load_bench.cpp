// Loading content: the built course as the app loads it at start (every picture of its art
// decoded once, most of the time), and a table at the edge of the loader's limits. Targets: the
// course in well under a second; any content within the limits in seconds at most.
#include <benchmark/benchmark.h>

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

// A course whose one table holds as many empty objects in one array as the limit on values
// lets through: the most members any one array or object can have.
void BM_LoadLongestArray(benchmark::State& state) {
  TempContent t;
  t.write("course.json", R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
    "clipFiles": ["clips.json"], "tables": {"long": "long.json"}})");
  t.write("clips.json", R"({"clips": {"root": {"frames": 1}}})");
  std::string table = R"({"members": [{})";
  for (std::int64_t i = 1; i < content::ContentLimits::kJsonValues - 100; ++i)
    table += ",{}";
  t.write("long.json", table + "]}");
  for (auto _ : state)
    benchmark::DoNotOptimize(content::loadCourse(t.dir()));
  state.counters["bytes"] = static_cast<double>(table.size());
}
BENCHMARK(BM_LoadLongestArray)->Unit(benchmark::kMillisecond);

}  // namespace
