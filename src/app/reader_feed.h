#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/reader_view.h"
#include "course/course.h"

namespace app {

// Keeps a page's layer of real elements in step with the stage for screen readers, by telling it
// only what changed: a JSON object with any of
//   "put":   [{"id", "role" ("button", "slider" or "text"), "name", "x", "y", "w", "h", and a
//              slider's "value", "min", "max"}] for items new or changed (design pixels),
//   "drop":  [id...] for items no longer on screen,
//   "order": [id...] every item on screen in reading order, whenever that changed,
//   "say":   the line ("Speaker: words") as it starts to be spoken, for a polite live region,
//   "design": {"width", "height"} of the arrangement on the stage, which the boxes are given in,
//            at first and whenever another arrangement takes the stage.
class ReaderFeed {
 public:
  explicit ReaderFeed(course::Course& course) : course_(course) {}

  // What changed since the last call; empty when nothing did. The stage is walked only when its
  // drawing has changed since then.
  std::string changes();

 private:
  // Adds to `out` how `view` differs from the items shown, and shows them.
  void tellChanges(ReaderView view, nlohmann::json& out);

  course::Course& course_;
  bool walked_ = false;
  unsigned long long revision_ = 0;
  std::vector<ReaderItem> shown_;
  std::string lineHeard_;  // which track speaks which line, from which start
  timeline::Rect designTold_;
};

}  // namespace app
