// The parts of the screen an arrangement's source gives go into its folder as they are, none
// when it gives none, and a source whose parts are not named lists of boxes stops the build
// naming the place.
#include <gtest/gtest.h>

#include <string>

#include "arrangement_source.h"
#include "reading_regions.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(ArrangerReadingRegions, GivenPartsAreKeptInTheirOrderAndNoneGivenIsAnEmptyList) {
  const Json source = Json::parse(R"({"width": 400, "height": 800, "readingRegions": [
    {"name": "bottom", "areas": [{"x": 0, "y": 400, "w": 400, "h": 400}]},
    {"name": "top", "areas": [{"x": 0, "y": 0, "w": 400, "h": 400}]}]})");
  EXPECT_EQ(arranger::readingRegionsOf("small.json", source),
            Json({{"regions", source["readingRegions"]}}));
  EXPECT_EQ(arranger::readingRegionsOf("small.json", Json::parse(R"({"width": 400})")),
            Json({{"regions", Json::array()}}));
}

TEST(ArrangerReadingRegions, PartsThatAreNotNamedListsOfBoxesStopTheBuild) {
  struct Case {
    const char* what;
    const char* regions;
    const char* message;
  };
  const Case cases[] = {
      {"not a list", R"({"name": "a"})", "small.json: readingRegions: expected a list of regions"},
      {"no name", R"([{"areas": [{"x": 0, "y": 0, "w": 9, "h": 9}]}])",
       "small.json: readingRegions[0]: expected a region with a name"},
      {"no areas", R"([{"name": "a"}])", "small.json: readingRegions[0]: expected a list of areas"},
      {"an area short of a side", R"([{"name": "a", "areas": [{"x": 0, "y": 0, "w": 9}]}])",
       "small.json: readingRegions[0].areas[0]: expected x, y, w and h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json source = {{"width", 400}, {"height", 800}};
    source["readingRegions"] = Json::parse(c.regions);
    try {
      arranger::readingRegionsOf("small.json", source);
      ADD_FAILURE() << "taken";
    } catch (const arranger::ArrangeError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
