#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace course {

// The object of a text this app kept with its `format` name and `version`, or nothing with why
// in `why`. The two fields are looked at only as the types they must be: a file of any other
// shape is not ours, and never an exception.
inline std::optional<nlohmann::json> keptObject(const std::string& text, const char* format,
                                                int version, const char*& why) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not JSON";
    return std::nullopt;
  }
  auto f = j.find("format");
  auto v = j.find("version");
  if (f == j.end() || *f != format || v == j.end() || *v != version) {
    why = "not a file this app keeps";
    return std::nullopt;
  }
  return j;
}

}  // namespace course
