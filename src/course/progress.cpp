#include "course/progress.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "course/line_table.h"

namespace course {

namespace {
constexpr const char* kFormat = "english-course place";
constexpr int kVersion = 1;
}  // namespace

std::string formatPlace(const Place& place) {
  nlohmann::json j = {
      {"format", kFormat}, {"version", kVersion}, {"line", place.line}, {"pace", place.paceFrame}};
  return j.dump();
}

std::optional<Place> parsePlace(const std::string& text, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<Place> {
    if (why) *why = reason;
    return std::nullopt;
  };
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not JSON");
  if (j.value("format", "") != kFormat || j.value("version", 0) != kVersion)
    return fail("not a place this app keeps");
  auto line = j.find("line");
  auto pace = j.find("pace");
  if (line == j.end() || !line->is_number_integer() || pace == j.end() ||
      !pace->is_number_integer())
    return fail("no line and pace");
  Place place{line->get<int>(), pace->get<int>()};
  if (place.line < 1 || place.line > kLineCount) return fail("no such line");
  if (place.paceFrame < 1) return fail("no such pace");
  return place;
}

Progress::Progress(platform::StateStore& store) : store_(store) {
  std::optional<std::string> text = store_.read();
  if (!text) return;
  std::string why;
  lastRun_ = parsePlace(*text, &why);
  if (!lastRun_)
    std::fprintf(stderr, "english-course: the kept place is ignored: %s\n", why.c_str());
  written_ = lastRun_;
}

void Progress::remember(const Place& place) {
  if (written_ == place) return;
  store_.write(formatPlace(place));
  written_ = place;
}

void Progress::rememberPace(int paceFrame) {
  if (written_) remember({written_->line, paceFrame});
}

}  // namespace course
