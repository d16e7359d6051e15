/*
 * Turns a place into a small JSON text and back, and keeps the latest one in the state store. The
 * constructor reads the store once and sets lastRun_, which then stays as it is. written_ starts
 * equal to it and moves on with each write, so it decides whether the next one is needed.
 */
#include "course/progress.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "course/kept_json.h"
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
  const char* notOurs = "";
  std::optional<nlohmann::json> kept = keptObject(text, kFormat, kVersion, notOurs);
  if (!kept) return fail(notOurs);
  // Each field looked at only as the type it must be.
  const nlohmann::json& j = *kept;
  auto line = j.find("line");
  auto pace = j.find("pace");
  auto whole = [&](nlohmann::json::const_iterator it) {
    return it != j.end() && it->is_number_integer() && it->get<long long>() >= 0 &&
           it->get<long long>() <= std::numeric_limits<int>::max();
  };
  if (!whole(line) || !whole(pace)) return fail("no line and pace");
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
  // With nothing kept, written_ is empty and equals no place, so the first place is written.
  if (written_ == place) return;
  store_.write(formatPlace(place));
  written_ = place;
}

void Progress::rememberPace(int paceFrame) {
  if (written_) remember({written_->line, paceFrame});
}

}  // namespace course
