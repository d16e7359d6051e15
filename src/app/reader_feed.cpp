#include "app/reader_feed.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

namespace app {

namespace {

using timeline::Clip;

const char* roleName(ReaderItem::Role role) {
  switch (role) {
    case ReaderItem::Role::Button:
      return "button";
    case ReaderItem::Role::Slider:
      return "slider";
    case ReaderItem::Role::Text:
      break;
  }
  return "text";
}

nlohmann::json described(const ReaderItem& item) {
  nlohmann::json j = {{"id", item.id},     {"role", roleName(item.role)},
                      {"name", item.name}, {"x", item.box.x},
                      {"y", item.box.y},   {"w", item.box.w},
                      {"h", item.box.h}};
  if (item.role == ReaderItem::Role::Slider) {
    j["value"] = item.value;
    j["min"] = item.minimum;
    j["max"] = item.maximum;
  }
  return j;
}

// A line's stretch of a track is labelled "s" and its number.
bool lineLabel(std::string_view label) {
  return label.size() > 1 && label[0] == 's' &&
         std::all_of(label.begin() + 1, label.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The track heard now, the line it speaks and how often it has been sent to a frame: a new value
// is a line starting, whether the track went on to it, or was sent back to it (a repeat).
std::string lineHeard(const timeline::Stage& stage) {
  for (const Clip* clip : stage.soundClips()) {
    if (!timeline::Stage::soundHeard(*clip)) continue;
    const std::string_view label = clip->def().labelAtOrBefore(clip->currentFrame());
    if (lineLabel(label))
      return clip->path() + " " + std::string(label) + " " + std::to_string(clip->jumpCount());
  }
  return {};
}

}  // namespace

std::string ReaderFeed::changes() {
  const timeline::Stage& stage = course_.stage;
  nlohmann::json out = nlohmann::json::object();
  // The tracks move without redrawing, so a line's start is looked for on every call: it costs
  // a look at the few clips with sound.
  const std::string heard = lineHeard(stage);
  if (heard != lineHeard_) {
    lineHeard_ = heard;
    const std::string line = heard.empty() ? std::string() : spokenLine(course_);
    if (!line.empty()) out["say"] = line;
  }
  const timeline::Rect& design = stage.designSize();
  if (!walked_ || design.w != designTold_.w || design.h != designTold_.h) {
    designTold_ = design;
    out["design"] = {{"width", design.w}, {"height", design.h}};
  }
  if (!walked_ || stage.revision() != revision_) {
    walked_ = true;
    revision_ = stage.revision();
    tellChanges(readView(course_), out);
  }
  // Words the content got wrong in UTF-8 are read with a stand-in rather than lost whole.
  return out.empty() ? std::string()
                     : out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ReaderFeed::tellChanges(ReaderView view, nlohmann::json& out) {
  nlohmann::json put = nlohmann::json::array();
  nlohmann::json drop = nlohmann::json::array();
  auto find = [](const std::vector<ReaderItem>& items, const std::string& id) {
    return std::find_if(items.begin(), items.end(),
                        [&](const ReaderItem& i) { return i.id == id; });
  };
  for (const ReaderItem& item : view.items) {
    auto was = find(shown_, item.id);
    if (was == shown_.end() || !(*was == item)) put.push_back(described(item));
  }
  for (const ReaderItem& item : shown_) {
    if (find(view.items, item.id) == view.items.end()) drop.push_back(item.id);
  }
  const bool reordered =
      !std::equal(view.items.begin(), view.items.end(), shown_.begin(), shown_.end(),
                  [](const ReaderItem& a, const ReaderItem& b) { return a.id == b.id; });
  if (!put.empty()) out["put"] = std::move(put);
  if (!drop.empty()) out["drop"] = std::move(drop);
  if (reordered) {
    nlohmann::json order = nlohmann::json::array();
    for (const ReaderItem& item : view.items)
      order.push_back(item.id);
    out["order"] = std::move(order);
  }
  shown_ = std::move(view.items);
}

}  // namespace app
