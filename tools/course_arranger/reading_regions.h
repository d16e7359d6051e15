#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace arranger {

// The parts of the screen an arrangement is read by, as its source gives them under
// "readingRegions": [{"name", "areas": [{"x", "y", "w", "h"}...]}...] in its own design pixels,
// for the file its folder keeps them in ({"regions": [...]}); an empty list when it gives none,
// and the app then stretches the first design's. A region that is not a named list of boxes
// stops the build naming it (an ArrangeError).
nlohmann::ordered_json readingRegionsOf(const std::string& file,
                                        const nlohmann::ordered_json& source);

}  // namespace arranger
