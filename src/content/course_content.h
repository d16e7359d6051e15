#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/json_reader.h"
#include "timeline/clip_def.h"
#include "timeline/frame_rate.h"
#include "timeline/screen_region.h"
#include "timeline/stage.h"

namespace timeline {
class Stage;
}

namespace content {

using ClipSet = std::unordered_map<std::string, std::unique_ptr<timeline::ClipDef>>;

// One way of laying the same clips out for a shape of screen: its design size and its root.
// Every arrangement of a course has the same clips, frames, labels, children, texts, sounds and
// fields; only where things stand, their size and their art differ.
struct Arrangement {
  std::string name;
  int designWidth = 1280;
  int designHeight = 800;
  const timeline::ClipDef* root = nullptr;
  // The parts of the screen it is read by, when its source gives its own (from the file
  // kReadingRegionsFile of its folder); none: the first design's, stretched to this one.
  std::vector<timeline::ScreenRegion> readingRegions;
};

// Where an arrangement's folder keeps its own reading parts.
inline constexpr const char* kReadingRegionsFile = "reading-regions.json";

// Puts `arrangement` on `stage` between ticks: its clips, its design size and its reading parts.
void putOnStage(timeline::Stage& stage, const Arrangement& arrangement);

// Whether the stream sound files are there when the course loads. A page fetches its sound
// after the first frame: a sound file not there yet is then taken on trust (its name must still
// lie inside the folder), and the player reports it once if it turns out unusable.
enum class SoundFiles { kPresent, kArriveLater };

// When the arrangements after the first are loaded and checked against it: all of them with the
// course, or each when it is first asked for (arrangement(), nearestArrangement()), so that a
// start that shows one arrangement loads one; a damaged arrangement is then a ContentError there.
enum class Arrangements { kAllAtOnce, kWhenAskedFor };

struct CourseContent;
// Loads course.json from `folder` and everything it names. Throws ContentError.
std::unique_ptr<CourseContent> loadCourse(const std::filesystem::path& folder,
                                          SoundFiles sound = SoundFiles::kPresent,
                                          Arrangements arrangements = Arrangements::kAllAtOnce);

// The built course: clip definitions, the tables the logic reads, and where the assets lie.
struct CourseContent {
  std::filesystem::path folder;  // the content folder; asset names are relative to it
  double framesPerSecond = timeline::kFramesPerSecond;
  int designWidth = 1280;
  int designHeight = 800;
  ClipSet clips;  // of the first arrangement
  const timeline::ClipDef* root = nullptr;
  std::unordered_map<std::string, std::string> clipFiles;  // clip name: the file defining it

  struct Table {
    std::string file;
    nlohmann::json json;
    JsonReader reader() const { return JsonReader(file, json, "(table)"); }
  };
  std::map<std::string, Table> tables;

  // The first is the one described above (design size, clips, root); the others' clips are
  // kept in `arrangedClips`, in the same order. One not loaded yet has its name and design size
  // but no root.
  std::vector<Arrangement> arrangements;
  std::vector<ClipSet> arrangedClips;

  // The arrangement called `name`, loaded, or none.
  const Arrangement* arrangement(std::string_view name) const;
  // The arrangement whose design shape lies nearest to a screen of `width` x `height`, by the
  // ratio of the two shapes, so that exact fit stretches it the least; loaded.
  const Arrangement& nearestArrangement(int width, int height) const;

  const timeline::ClipDef* clip(const std::string& name) const;
  // The file that defines `def`, for messages about it.
  std::string fileOf(const timeline::ClipDef& def) const;
  // A table by name; a missing one is a ContentError naming course.json.
  const Table& table(const std::string& name) const;

 private:
  friend class CourseLoading;
  const Arrangement& loaded(const Arrangement& arrangement) const;
  // Loads the arrangement at an index of `arrangements`, when the load left them for later.
  std::function<void(std::size_t)> loadLater_;
};

// The same load a piece at a time (a JSON file read, a clip read, a picture decoded, a table),
// for a caller that must not stop for long, as a page's one thread must not: the checks, their
// order and the content are those of loadCourse.
class CourseLoading {
 public:
  CourseLoading(const std::filesystem::path& folder, SoundFiles sound = SoundFiles::kPresent,
                Arrangements arrangements = Arrangements::kAllAtOnce);
  ~CourseLoading();
  CourseLoading(const CourseLoading&) = delete;
  CourseLoading& operator=(const CourseLoading&) = delete;

  // Loads the next piece: true while more follow, false once the course has loaded (and from
  // then on). Throws ContentError at the first fault, after which it loads nothing more.
  bool step();
  // The loaded course, once step() has said so; null before, and after it has been taken.
  std::unique_ptr<CourseContent> take();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
  std::unique_ptr<CourseContent> loaded_;
};

}  // namespace content
