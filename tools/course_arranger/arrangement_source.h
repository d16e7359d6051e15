#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace arranger {

// A fault in an arrangement's source or in what it names; the message names the source file
// and the clip, child or graphic.
class ArrangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One arrangement as its source gives it (content/arrangements/NAME.json): its design size and,
// per clip definition, where its children stand ("children", by instance name) and the boxes,
// sizes and art of its graphics, field and slider ("graphics" by index, "textField", "slider").
// The root's children that it does not name are stretched from the first arrangement's design
// to this one's, which is that design's exact-fit picture.
struct ArrangementSource {
  std::string file;  // for messages
  int width = 0;
  int height = 0;
  // Every text drawn smaller than this (design pixels) is drawn at it; 0: none raised. A screen
  // that shows the design smaller than the first arrangement does keeps its texts readable so.
  double leastTextSize = 0;
  nlohmann::ordered_json clips;  // clip name: its changes
};

ArrangementSource readArrangementSource(const std::string& file, const nlohmann::json& json);

// The clip files of the first arrangement (file name: contents), laid out again by `source`.
// `designWidth` x `designHeight` is the first arrangement's design; `root` the root clip's name.
// Every clip, child and graphic the source names must exist, and each field it sets must be one
// an arrangement may change.
std::vector<std::pair<std::string, nlohmann::ordered_json>> arrangeClipFiles(
    const std::vector<std::pair<std::string, nlohmann::ordered_json>>& clipFiles,
    const ArrangementSource& source, int designWidth, int designHeight, const std::string& root);

}  // namespace arranger
