/*
 * Checks the reading regions in an arrangement's source and passes them on with their contents
 * unchanged. The first fault throws, so each check can rely on those before it.
 */
#include "reading_regions.h"

#include "arrangement_source.h"

namespace arranger {

nlohmann::ordered_json readingRegionsOf(const std::string& file,
                                        const nlohmann::ordered_json& source) {
  nlohmann::ordered_json regions = nlohmann::ordered_json::array();
  // A source without the key keeps the empty list, but an explicit null replaces it and is refused
  // below.
  if (source.is_object() && source.contains("readingRegions")) regions = source["readingRegions"];
  auto fail = [&](const std::string& where, const std::string& problem) {
    throw ArrangeError(file + ": readingRegions" + where + ": " + problem);
  };
  if (!regions.is_array()) fail("", "expected a list of regions");
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const std::string where = "[" + std::to_string(i) + "]";
    const auto& region = regions[i];
    // The order matters: subscripting a const JSON object needs a key that exists, so contains
    // must come before it.
    if (!region.is_object() || !region.contains("name") || !region["name"].is_string() ||
        region["name"].get<std::string>().empty())
      fail(where, "expected a region with a name");
    if (!region.contains("areas") || !region["areas"].is_array() || region["areas"].empty())
      fail(where, "expected a list of areas");
    for (std::size_t k = 0; k < region["areas"].size(); ++k) {
      const auto& area = region["areas"][k];
      for (const char* side : {"x", "y", "w", "h"}) {
        // Only the type is checked: zero, negative or fractional numbers pass.
        if (!area.is_object() || !area.contains(side) || !area[side].is_number())
          fail(where + ".areas[" + std::to_string(k) + "]", "expected x, y, w and h");
      }
    }
  }
  return {{"regions", regions}};
}

}  // namespace arranger
