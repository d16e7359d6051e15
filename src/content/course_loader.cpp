/*
 * Turns a content folder into a CourseContent through coroutines that pause after each piece of
 * work. CourseLoading owns the work and steps it, while loadCourse steps it to the end in one go.
 * The Loader reads the manifest, the first arrangement's clips, the further arrangements, the
 * pictures and the tables, in that order, and its totals of JSON, frames and art pixels run on
 * through all of them. When arrangements are left for later, the finished course keeps the Loader
 * in loadLater_, and the arrangement lookups call it on first use.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "content/arrangement_structure.h"
#include "content/asset_headers.h"
#include "content/content_limits.h"
#include "content/course_content.h"
#include "content/loading_pieces.h"
#include "content/png_decode.h"
#include "timeline/stage.h"

namespace content {

using timeline::ClipDef;
using timeline::Colour;
using timeline::FrameSpan;
using timeline::Graphic;
using timeline::KeyFrame;
using timeline::Placement;
using timeline::Rect;

namespace {

using Limits = ContentLimits;
const char* const kManifest = "course.json";
constexpr double kOpusRate = 48'000;

// For example, "8001 bytes of text" with the limit 8000 gives "8001 bytes of text, beyond the
// limit of 8000".
std::string beyond(const std::string& what, long long limit) {
  return what + ", beyond the limit of " + std::to_string(limit);
}

// Fills the course it is given by reference, so that course must stay at its address for as long
// as the Loader is used. Its totals and its lists of checked files carry over from one arrangement
// to the next, which is why one Loader serves a course for its whole life.
class Loader {
 public:
  Loader(CourseContent& course, SoundFiles sound) : course_(course), soundFiles_(sound) {
    std::error_code ec;
    // Resolved once, with links and dots removed, because checkInside compares resolved paths with
    // it part by part.
    root_ = std::filesystem::weakly_canonical(course.folder, ec);
    if (ec) root_ = course.folder;
  }

  // A piece for each JSON file read, each clip read, each picture decoded and each table.
  PIECES_COROUTINE Pieces load(Arrangements when) {
    // Kept: an arrangement loaded later reads its entry.
    manifest_ = readCountedJsonFile(course_.folder.string(), kManifest, 0);
    // The manifest's own values open the count that readJson carries on.
    jsonValues_ = manifest_.values;
    const nlohmann::json& manifestJson = manifest_.json;
    JsonReader manifest(kManifest, manifestJson, "(course)");
    course_.framesPerSecond = manifest.number("fps");
    if (course_.framesPerSecond < 1 || course_.framesPerSecond > 1000)
      manifest.fail("fps", "out of range 1 to 1000");
    course_.designWidth = manifest.integer("width");
    course_.designHeight = manifest.integer("height");
    for (const char* side : {"width", "height"}) {
      // The first letter tells the two fields apart, so one loop can test both and name the right
      // one in the message.
      int v = side[0] == 'w' ? course_.designWidth : course_.designHeight;
      if (v < Limits::kDesignSideMin || v > Limits::kDesignSideMax) {
        manifest.fail(side, "out of range " + std::to_string(Limits::kDesignSideMin) + " to " +
                                std::to_string(Limits::kDesignSideMax));
      }
    }

    std::vector<std::string> clipFiles;
    const auto& clipFileNames = manifest.array("clipFiles");
    for (size_t i = 0; i < clipFileNames.size(); ++i) {
      if (!clipFileNames[i].is_string())
        manifest.fail("clipFiles", "element " + std::to_string(i) + ": expected a string");
      clipFiles.push_back(clipFileNames[i].get<std::string>());
    }
    rootName_ = manifest.string("root");
    // Kept for the further arrangements, which lay out files of the same names in their own
    // folders.
    clipFiles_ = clipFiles;
    co_yield Pieces::Piece{};
    // Each pause of the inner coroutine is passed on as a pause of this one; the loops below do
    // the same.
    for (Pieces clips =
             loadClips(manifest, "clipFiles", clipFiles, rootName_, course_.clips, course_.root);
         clips.next();)
      co_yield Pieces::Piece{};
    // Has to follow loadClips, which records the file of each clip as it creates it.
    course_.clipFiles = clipFilesOf(course_.clips);
    // The first arrangement must take index 0 before the others are read. They are compared with
    // front(), and the arrangement at index i keeps its clips in arrangedClips[i - 1].
    course_.arrangements.push_back({manifest.string("arrangement", "desktop"),
                                    course_.designWidth,
                                    course_.designHeight,
                                    course_.root,
                                    {}});
    for (Pieces arranged = readArrangements(manifest, when); arranged.next();)
      co_yield Pieces::Piece{};
    // Comes after the arrangements, so it covers the pictures of all those loaded so far. With
    // kWhenAskedFor that is the first arrangement alone, and loadArrangement decodes what the
    // others add.
    for (Pieces images = decodeImages(); images.next();)
      co_yield Pieces::Piece{};

    if (manifest.has("tables")) {
      JsonReader tables = manifest.object("tables");
      for (const auto& [name, value] : tables.json().items()) {
        if (!value.is_string()) tables.fail(name, "expected a file name");
        std::string file = value.get<std::string>();
        // The name is checked before the file is opened, so a table outside the folder is refused
        // unread.
        checkInside(tables, name, file);
        nlohmann::json table = readJson(tables, name, file);
        // The logic reads every table as an object of named fields.
        if (!table.is_object())
          throw ContentError(file + ": expected an object, found " + table.type_name());
        course_.tables[name] = {file, std::move(table)};
        co_yield Pieces::Piece{};
      }
    }
  }

 private:
  // Two passes: every clip name first, so that placements may name clips of any file. Sets
  // `root`.
  PIECES_COROUTINE Pieces loadClips(const JsonReader& manifest, const std::string& field,
                                    const std::vector<std::string>& clipFiles,
                                    const std::string& rootName, ClipSet& into,
                                    const ClipDef*& root) {
    // readPlacement looks clip names up here. Since there is one such pointer, a call of loadClips
    // must run to its end before another begins.
    into_ = &into;
    std::vector<std::pair<std::string, nlohmann::json>> files;
    for (const std::string& name : clipFiles) {
      checkInside(manifest, field, name);
      files.emplace_back(name, readJson(manifest, field, name));
      co_yield Pieces::Piece{};
    }
    // Holds pointers into the JSON kept in `files`, so it is filled only once that list has
    // stopped growing. Its sorted order also settles which faulty clip is reported first, whatever
    // the order of the files.
    std::map<std::string, std::pair<std::string, const nlohmann::json*>> sources;
    for (const auto& [file, json] : files) {
      JsonReader top(file, json, "(file)");
      JsonReader clips = top.object("clips");
      for (const auto& [name, def] : clips.json().items()) {
        if (sources.count(name))
          clips.fail(name, "clip defined twice (also in " + sources[name].first + ")");
        sources[name] = {file, &def};
        auto clip = std::make_unique<ClipDef>();
        clip->name = name;
        // Keyed by address, not by name, because each arrangement has a clip of the same name from
        // a different file.
        fileOf_[clip.get()] = file;
        // The set owns the clip through a unique_ptr, so placements can hold plain pointers to it
        // that stay valid while the map grows.
        into.emplace(name, std::move(clip));
      }
    }
    for (const auto& [name, src] : sources) {
      JsonReader r(src.first, *src.second, "clips." + name);
      readClip(r, *into.at(name));
      co_yield Pieces::Piece{};
    }
    auto named = into.find(rootName);
    if (named == into.end()) manifest.fail("root", "no clip named \"" + rootName + "\"");
    // Needs the placements of every clip, so it cannot run before the second pass is over. The
    // root is handed out only if it passes.
    checkNesting(into);
    root = named->second.get();
  }

  std::unordered_map<std::string, std::string> clipFilesOf(const ClipSet& clips) const {
    std::unordered_map<std::string, std::string> files;
    for (const auto& [name, def] : clips)
      files[name] = fileOf_.at(def.get());
    return files;
  }

  // Each further arrangement lays the same clip files out again in a folder of its own, and
  // must have the first one's structure. Its name and design size are read with the course;
  // the rest now, or when it is first asked for.
  PIECES_COROUTINE Pieces readArrangements(const JsonReader& manifest, Arrangements when) {
    if (!manifest.has("arrangements")) co_return;
    arrangementEntries_ = manifest.objects("arrangements");
    // Sized in full before any arrangement loads, because arrangementPieces keeps a reference to
    // its element across pauses and later growth would invalidate it.
    course_.arrangedClips.resize(arrangementEntries_.size());
    for (const JsonReader& a : arrangementEntries_) {
      Arrangement arranged{a.string("name"), a.integer("width"), a.integer("height"), nullptr, {}};
      // The list already holds the first arrangement, so its name cannot be used again either.
      for (const Arrangement& before : course_.arrangements) {
        if (before.name == arranged.name) a.fail("name", "named twice");
      }
      for (int side : {arranged.designWidth, arranged.designHeight}) {
        if (side < Limits::kDesignSideMin || side > Limits::kDesignSideMax) {
          // A design of 50 x 800 fails at 50, which equals the width, and so names "width"; 800 x
          // 50 names "height". When both sides are the same bad number, the width is named.
          a.fail(side == arranged.designWidth ? "width" : "height",
                 "out of range " + std::to_string(Limits::kDesignSideMin) + " to " +
                     std::to_string(Limits::kDesignSideMax));
        }
      }
      // The value is not used here. Reading it makes a missing folder name fail along with the
      // course, even when the arrangement itself is loaded much later.
      a.string("folder");
      course_.arrangements.push_back(std::move(arranged));
      if (when != Arrangements::kAllAtOnce) continue;
      // Runs to the end before the next push_back, since arrangementPieces holds a reference into
      // course_.arrangements that growth would invalidate.
      for (Pieces loaded = arrangementPieces(course_.arrangements.size() - 1); loaded.next();)
        co_yield Pieces::Piece{};
    }
  }

  // The clips of the arrangement at `index` (1 on), checked against the first's structure, and
  // the parts of the screen it is read by.
  PIECES_COROUTINE Pieces arrangementPieces(std::size_t index) {
    // Index 0 is the first arrangement, which has no entry, so arrangement 1 uses entry 0 and clip
    // set 0.
    const JsonReader& a = arrangementEntries_.at(index - 1);
    Arrangement& arranged = course_.arrangements.at(index);
    std::string folder = a.string("folder");
    std::vector<std::string> files;
    // With the folder "phone", the first arrangement's "clips/a.json" becomes
    // "phone/clips/a.json".
    for (const std::string& file : clipFiles_)
      files.push_back(folder + "/" + file);
    ClipSet& clips = course_.arrangedClips.at(index - 1);
    const ClipDef* root = nullptr;
    for (Pieces read = loadClips(a, "folder", files, rootName_, clips, root); read.next();)
      co_yield Pieces::Piece{};
    // ArrangedClips only refers to these maps, so they are kept as locals of the coroutine for as
    // long as the comparison runs.
    const auto firstFiles = clipFilesOf(course_.clips);
    const auto arrangedFiles = clipFilesOf(clips);
    const ArrangedClips first{course_.arrangements.front().name, course_.clips, firstFiles};
    const ArrangedClips other{arranged.name, clips, arrangedFiles};
    std::string difference;
    for (Pieces compared = structureDifferencePieces(first, other, difference); compared.next();)
      co_yield Pieces::Piece{};
    if (!difference.empty()) throw ContentError(difference);
    arranged.readingRegions = readReadingRegions(a, folder, arranged);
    // Set last: a null root is what marks an arrangement as not loaded, so one that fails a check
    // above does not pass for a loaded one.
    arranged.root = root;
  }

 public:
  // The arrangement at `index`, left for later, at once, with the pictures it is the first to
  // name.
  void loadArrangement(std::size_t index) {
    // The clips must be read first, because reading them is what fills the list of pictures to
    // decode.
    for (Pieces loaded = arrangementPieces(index); loaded.next();) {
    }
    for (Pieces images = decodeImages(); images.next();) {
    }
  }

 private:
  // Every picture named since the last call, each decoded once however many arrangements use
  // it, so that no picture is found broken only when it is first drawn. A piece for about sixty
  // thousand pixels.
  PIECES_COROUTINE Pieces decodeImages() {
    constexpr std::size_t kPixelsAPiece = 1 << 16;
    for (const auto& [file, r] : imagesToDecode_) {
      // The file is read afresh, so its header is checked again before any decoding. The bytes
      // stay in `png` while the decoder works through them.
      PngFile png = readPngFile(root_ / file);
      if (!png.check.size) r.fail("file", "\"" + file + "\": " + png.check.problem);
      PngDecodeCheck check(png.bytes.data(), png.bytes.size());
      // A picture 2560 pixels wide gives 65536 / 2560 = 25 rows a piece. The inner max avoids a
      // division by zero, and the outer one makes sure that at least one row is asked for.
      const std::size_t rows =
          std::max<std::size_t>(1, kPixelsAPiece / std::max<std::size_t>(1, check.width()));
      while (check.decode(rows))
        co_yield Pieces::Piece{};
      // Asked only after the last rows, so a fault anywhere in the pixel data is caught by this
      // one test.
      if (!check.problem().empty()) r.fail("file", "\"" + file + "\": " + check.problem());
      co_yield Pieces::Piece{};
    }
    // A later call then decodes only newly named pictures; checkedImages_ keeps the files already
    // seen from being listed again.
    imagesToDecode_.clear();
  }

 private:
  // The parts of the screen an arrangement is read by, where its folder gives them: each named
  // once, with at least one area, every area on the arrangement's design.
  std::vector<timeline::ScreenRegion> readReadingRegions(const JsonReader& a,
                                                         const std::string& folder,
                                                         const Arrangement& arranged) {
    const std::string file = folder + "/" + kReadingRegionsFile;
    std::error_code ec;
    // The file is optional. Without it the list stays empty, which means that the first design's
    // parts are used.
    if (!std::filesystem::is_regular_file(root_ / file, ec)) return {};
    const nlohmann::json json = readJson(a, "folder", file);
    JsonReader top(file, json, "(file)");
    std::vector<timeline::ScreenRegion> regions;
    for (const JsonReader& r : top.objects("regions")) {
      // The reference stays valid through this pass, since `regions` grows only at the start of
      // the next one.
      timeline::ScreenRegion& region = regions.emplace_back();
      region.name = r.string("name");
      if (region.name.empty()) r.fail("name", "must not be empty");
      // Stops one short of the end, because the last region is the one being read and would match
      // itself.
      for (std::size_t i = 0; i + 1 < regions.size(); ++i) {
        if (regions[i].name == region.name) r.fail("name", "\"" + region.name + "\" named twice");
      }
      for (const JsonReader& area : r.objects("areas")) {
        const Rect box = readBox(area);
        if (box.empty()) area.fail("w", "an area must not be empty");
        if (box.x + box.w > arranged.designWidth || box.y + box.h > arranged.designHeight) {
          area.fail("x", "reaches beyond the design of " + std::to_string(arranged.designWidth) +
                             " x " + std::to_string(arranged.designHeight));
        }
        region.areas.push_back(box);
      }
      if (region.areas.empty()) r.fail("areas", "expected at least one area");
    }
    return regions;
  }

  // One more JSON file of the content, within the limit on all of them together.
  nlohmann::json readJson(const JsonReader& r, const std::string& field, const std::string& file) {
    std::error_code ec;
    // Added up before the file is read, so the file that passes the limit is refused without being
    // parsed. The total covers the arrangements loaded later too.
    jsonBytes_ += std::filesystem::file_size(root_ / file, ec);
    if (jsonBytes_ > Limits::kJsonTotalBytes) {
      r.fail(field, "\"" + file + "\" brings the JSON files " +
                        beyond("to " + std::to_string(jsonBytes_) + " bytes",
                               static_cast<long long>(Limits::kJsonTotalBytes)));
    }
    // The reader gets the count so far, so that it can hold this file to what is left of the
    // limit; only the file's own values are added afterwards.
    JsonFile read = readCountedJsonFile(course_.folder.string(), file, jsonValues_);
    jsonValues_ += read.values;
    return std::move(read.json);
  }

  // An image is a PNG whose header holds a size the art can use, within what all the art may
  // hold together; told once for each file. Its pixels are decoded once every header has passed.
  void checkImage(const JsonReader& r, const std::string& file) {
    // Only the first use of a file reads its header. Later uses find the stored answer, so a
    // picture named by many graphics counts once towards the art total.
    auto [it, isNew] = checkedImages_.try_emplace(file);
    if (isNew) {
      it->second = imageHeaderProblem(file);
      if (it->second.empty()) imagesToDecode_.emplace_back(file, r);
    }
    if (!it->second.empty()) r.fail("file", "\"" + file + "\": " + it->second);
  }

  std::string imageHeaderProblem(const std::string& file) {
    PngCheck check = readPngFile(root_ / file).check;
    if (!check.size) return check.problem;
    // The sum runs over all files. Pictures of 1280 x 800 hold 1,024,000 pixels each, so 65 of
    // them fit into the limit of 67,108,864 and the 66th fails.
    artPixels_ += std::int64_t{check.size->width} * check.size->height;
    if (artPixels_ > Limits::kArtPixels) {
      return "brings the art to " +
             beyond(std::to_string(artPixels_) + " pixels in all", Limits::kArtPixels);
    }
    return {};
  }

  // A recording opens as the player opens it and lasts as long as the frames it covers.
  void checkSound(const JsonReader& r, const timeline::StreamSoundDef& sound) {
    OpusCheck check = checkOpusFile(root_ / sound.file);
    if (!check.samples) r.fail("file", "\"" + sound.file + "\": " + check.problem);
    // Frame f plays from (f - 1) / fps s; a frame of slack for rounding in the encoder.
    double needed = (sound.frameCount - 2) / course_.framesPerSecond * kOpusRate;
    // At 24 frames per second, 242 frames need (242 - 2) / 24 * 48000 = 480,000 samples, which is
    // ten seconds. With one or two frames the need is zero or less, and the length cannot fail.
    if (static_cast<double>(*check.samples) < needed) {
      r.fail("frames", "\"" + sound.file + "\" lasts " +
                           std::to_string(*check.samples / kOpusRate) + " s, too short for " +
                           std::to_string(sound.frameCount) + " frames (cut short?)");
    }
  }

  double boundedNumber(const JsonReader& r, const std::string& field, double fallback,
                       double limit) {
    double v = r.number(field, fallback);
    // The limit holds for both signs, and a value exactly on it passes.
    if (std::abs(v) > limit)
      r.fail(field, beyond("the magnitude " + std::to_string(v), static_cast<long long>(limit)));
    return v;
  }

  std::string boundedText(const JsonReader& r, const std::string& field,
                          const std::string& fallback) {
    std::string text = r.string(field, fallback);
    // Counts bytes, not characters, so text outside ASCII reaches the limit with fewer characters.
    if (text.size() > static_cast<std::size_t>(Limits::kTextBytes))
      r.fail(field, beyond(std::to_string(text.size()) + " bytes of text", Limits::kTextBytes));
    return text;
  }

  // Asset and file names must stay inside the content folder and exist (`mayArrive`: or be on
  // their way).
  void checkInside(const JsonReader& r, const std::string& field, const std::string& relative,
                   bool mayArrive = false) {
    if (foundInside_.contains(relative)) return;  // many graphics name the same few files
    if (relative.empty()) r.fail(field, "empty file name");
    std::filesystem::path p(relative);
    if (p.is_absolute()) r.fail(field, "\"" + relative + "\" lies outside the content folder");
    std::error_code ec;
    auto full = std::filesystem::weakly_canonical(root_ / p, ec);
    if (ec) r.fail(field, "\"" + relative + "\" cannot be resolved");
    // Compares whole path parts, not letters. With the root /data/course, the file
    // /data/course2/a.png differs at the second part and is refused, though its text begins the
    // same way; "../a.png" resolves to /data/a.png and is refused too.
    auto [rootEnd, fullIt] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (rootEnd != root_.end())
      r.fail(field, "\"" + relative + "\" lies outside the content folder");
    // Returns without noting the file, so the next use looks for it again.
    if (mayArrive && !std::filesystem::exists(full, ec)) return;
    if (!std::filesystem::is_regular_file(full, ec))
      r.fail(field, "\"" + relative + "\" is missing");
    // Noted only after passing every check, since a name in this set skips them all.
    foundInside_.insert(relative);
  }

  FrameSpan readSpan(const JsonReader& r, const std::string& field, int frameCount) {
    // Both ends of a span belong to it: [5, 5] is one frame, and a missing field means all the
    // frames of the clip.
    if (!r.has(field)) return {1, frameCount};
    std::vector<int> v = r.integers(field);
    if (v.size() != 2) r.fail(field, "expected [first, last]");
    if (v[0] < 1 || v[1] < v[0] || v[1] > frameCount) {
      r.fail(field, "frames " + std::to_string(v[0]) + " to " + std::to_string(v[1]) +
                        " out of range 1 to " + std::to_string(frameCount));
    }
    return {v[0], v[1]};
  }

  Colour readColour(const JsonReader& r, const std::string& field, Colour fallback) {
    if (!r.has(field)) return fallback;
    std::string s = r.string(field);
    auto hex = [&](size_t at) {
      int v = 0;
      for (size_t i = at; i < at + 2; ++i) {
        // The two digits are read from the left: "80" gives 8, then 8 * 16 + 0 = 128.
        char c = s[i];
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) r.fail(field, "expected a colour #rrggbb or #rrggbbaa");
        v = v * 16 + d;
      }
      return static_cast<unsigned char>(v);
    };
    // Must come before the calls of hex, which index the string without looking at its length.
    if (s.size() != 7 && s.size() != 9) r.fail(field, "expected a colour #rrggbb or #rrggbbaa");
    if (s[0] != '#') r.fail(field, "expected a colour #rrggbb or #rrggbbaa");
    // "#ff8000" becomes 255, 128, 0 and an alpha of 255; only the nine-character form brings an
    // alpha of its own.
    Colour c{hex(1), hex(3), hex(5), 255};
    if (s.size() == 9) c.a = hex(7);
    return c;
  }

  Rect readBox(const JsonReader& r) {
    auto v = [&](const char* f) { return boundedNumber(r, f, 0, Limits::kCoordinate); };
    // Has to be asked separately, because boundedNumber would take a missing side as 0.
    for (const char* f : {"x", "y", "w", "h"})
      r.number(f);  // each one required
    Rect box{v("x"), v("y"), v("w"), v("h")};
    if (box.w < 0) r.fail("w", "must not be negative");
    if (box.h < 0) r.fail("h", "must not be negative");
    return box;
  }

  void readClip(const JsonReader& r, ClipDef& clip) {
    // Read before the rest, since labels, spans, stop frames and the sound are all checked against
    // it.
    clip.frameCount = r.integer("frames");
    if (clip.frameCount < 1 || clip.frameCount > Limits::kFramesPerClip)
      r.fail("frames", "out of range 1 to " + std::to_string(Limits::kFramesPerClip));
    // Added up over the clips of every arrangement loaded, not only of this one.
    totalFrames_ += clip.frameCount;
    if (totalFrames_ > Limits::kTotalFrames) {
      r.fail("frames", beyond("the clips' frames add up to " + std::to_string(totalFrames_),
                              Limits::kTotalFrames));
    }
    if (r.has("labels")) {
      const auto& labels = r.array("labels");
      for (size_t i = 0; i < labels.size(); ++i) {
        const auto& e = labels[i];
        std::string where = "element " + std::to_string(i) + ": ";
        // The order of the tests matters: the elements are looked at only once the entry is known
        // to be an array of two.
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !e[1].is_string()) {
          r.fail("labels", where + "expected [frame, \"label\"]");
        }
        // Taken as a long long, so that a number too large for an int meets the range check below
        // before it is narrowed.
        long long frame = e[0].get<long long>();
        std::string label = e[1].get<std::string>();
        if (frame < 1 || frame > clip.frameCount)
          r.fail("labels", where + "frame " + std::to_string(frame) + " out of range");
        if (label.empty()) r.fail("labels", where + "empty label");
        if (clip.frameLabels.count(static_cast<int>(frame)))
          r.fail("labels", where + "frame " + std::to_string(frame) + " has two labels");
        if (clip.labelFrames.count(label))
          r.fail("labels", where + "label \"" + label + "\" used on two frames");
        // The two maps mirror each other. The checks above refuse a second label on a frame and a
        // second frame for a label, so each entry has exactly one partner.
        clip.frameLabels.emplace(static_cast<int>(frame), label);
        clip.labelFrames.emplace(label, static_cast<int>(frame));
      }
    }
    for (const JsonReader& g : r.objects("graphics"))
      clip.graphics.push_back(readGraphic(g, clip.frameCount));
    // Siblings share a name only on frames apart: a path must lead to one clip.
    std::unordered_map<std::string, std::vector<FrameSpan>> spansByName;
    for (const JsonReader& p : r.objects("children")) {
      Placement placed = readPlacement(p, clip.frameCount);
      for (const FrameSpan& other : spansByName[placed.name]) {
        // Two spans overlap when each begins no later than the other ends. Frames 1 to 10 and 10
        // to 20 share frame 10 and are refused; 1 to 10 and 11 to 20 are accepted.
        if (placed.frames.first <= other.last && other.first <= placed.frames.last) {
          p.fail("name", "a sibling named \"" + placed.name + "\" is there on frames " +
                             std::to_string(std::max(placed.frames.first, other.first)) + " to " +
                             std::to_string(std::min(placed.frames.last, other.last)) + " too");
        }
      }
      // Noted before the move below, which may leave the placement's name empty.
      spansByName[placed.name].push_back(placed.frames);
      clip.placements.push_back(std::move(placed));
    }
    if (r.has("sound")) {
      JsonReader s = r.object("sound");
      timeline::StreamSoundDef sound;
      sound.file = s.string("file");
      const bool mayArrive = soundFiles_ == SoundFiles::kArriveLater;
      checkInside(s, "file", sound.file, mayArrive);
      sound.frameCount = s.integer("frames");
      if (sound.frameCount < 1 || sound.frameCount > clip.frameCount)
        s.fail("frames", "out of range");
      std::error_code ec;
      // A sound still on its way is not opened, but one already there gets the full check even
      // when it was allowed to be late.
      if (!mayArrive || std::filesystem::exists(root_ / sound.file, ec)) checkSound(s, sound);
      clip.sound = sound;
    }
    if (r.has("textField")) {
      JsonReader t = r.object("textField");
      timeline::TextFieldDef field;
      field.editable = t.boolean("editable", false);
      field.maxChars = t.optionalInteger("maxChars").value_or(0);
      if (field.maxChars < 0 || field.maxChars > Limits::kFieldChars) {
        t.fail("maxChars", "out of range 0 to " + std::to_string(Limits::kFieldChars));
      }
      field.box = readBox(t);
      field.fontSize = t.number("size", 24);
      if (field.fontSize <= 0 || field.fontSize > 500) t.fail("size", "out of range");
      field.bold = t.boolean("bold", false);
      field.colour = readColour(t, "color", {0, 0, 0, 255});
      field.background = readColour(t, "background", {255, 255, 255, 0});
      field.initialText = boundedText(t, "text", "");
      clip.textField = field;
    }
    if (r.has("slider")) {
      JsonReader s = r.object("slider");
      timeline::SliderDef slider;
      slider.track = readBox(s);
      slider.minimum = s.number("min", 0);
      slider.maximum = s.number("max", 1);
      // Without a "value" the slider starts at its maximum, so the maximum has to be read first.
      slider.initial = s.number("value", slider.maximum);
      slider.thumbSize = boundedNumber(s, "thumb", 24, Limits::kCoordinate);
      // The fallbacks here are the colours that a new SliderDef starts with.
      slider.trackColour = readColour(s, "trackColor", slider.trackColour);
      slider.thumbColour = readColour(s, "thumbColor", slider.thumbColour);
      // Equal ends are refused as well, so the range always has a length.
      if (slider.maximum <= slider.minimum) s.fail("max", "must be above min");
      if (slider.initial < slider.minimum || slider.initial > slider.maximum)
        s.fail("value", "outside min to max");
      clip.slider = slider;
    }
    if (r.has("plot")) {
      JsonReader pl = r.object("plot");
      timeline::PlotDef plot;
      const std::string style = pl.string("style");
      if (style != "bars" && style != "dots") pl.fail("style", "expected \"bars\" or \"dots\"");
      plot.style =
          style == "bars" ? timeline::PlotDef::Style::Bars : timeline::PlotDef::Style::Dots;
      plot.box = readBox(pl);
      plot.colour = readColour(pl, "color", {0, 0, 0, 255});
      plot.top = boundedNumber(pl, "top", 1, Limits::kCoordinate);
      if (!(plot.top > 0)) pl.fail("top", "must be above 0");
      plot.dotSize = boundedNumber(pl, "dot", 3, Limits::kCoordinate);
      clip.plot = plot;
    }
    clip.button = r.boolean("button", false);
    clip.autoPlay = r.boolean("autoPlay", true);
    if (r.has("stopFrames")) {
      clip.stopFrames = r.integers("stopFrames");
      for (int frame : clip.stopFrames) {
        if (frame < 1 || frame > clip.frameCount)
          r.fail("stopFrames", "frame " + std::to_string(frame) + " out of range");
      }
      // Sorting has to come first, because std::unique drops only equal neighbours: 5, 2, 5
      // becomes 2, 5, 5 and then 2, 5.
      std::sort(clip.stopFrames.begin(), clip.stopFrames.end());
      clip.stopFrames.erase(std::unique(clip.stopFrames.begin(), clip.stopFrames.end()),
                            clip.stopFrames.end());
    }
  }

  // A text graphic's `text`, or its `runs` (each in the graphic's style unless it names its
  // own), whose texts together make its text.
  void readTextAndRuns(const JsonReader& r, Graphic& g) {
    // The two answers are equal when both fields are given and when neither is, so this one test
    // refuses both cases.
    if (r.has("text") == r.has("runs")) r.fail("text", "expected either text or runs");
    if (r.has("text")) {
      r.string("text");  // a string, not a fallback
      g.text = boundedText(r, "text", "");
      return;
    }
    if (r.array("runs").empty()) r.fail("runs", "expected at least one run");
    for (const JsonReader& run : r.objects("runs")) {
      timeline::TextRun piece;
      piece.text = run.string("text");
      if (piece.text.empty()) run.fail("text", "empty run");
      // A run without a style takes the graphic's, so readGraphic must have set bold and colour
      // before it calls this.
      piece.bold = run.boolean("bold", g.bold);
      piece.colour = readColour(run, "color", g.colour);
      g.text += piece.text;
      // The limit applies to the joined text and is tested after each run, so many short runs
      // cannot add up past it.
      if (g.text.size() > static_cast<std::size_t>(Limits::kTextBytes))
        r.fail("runs",
               beyond(std::to_string(g.text.size()) + " bytes of text", Limits::kTextBytes));
      g.runs.push_back(std::move(piece));
    }
  }

  // Marks cover whole characters of the text, in order and apart, so a text holds no more of
  // them than it has bytes.
  void readMarks(const JsonReader& r, Graphic& g) {
    auto startsCharacter = [&](std::size_t at) {
      // In UTF-8 the later bytes of a character have the form 10xxxxxx, and those are what the
      // mask finds. In a text made only of a two-byte character, offsets 0 and 2 pass and 1 does
      // not. The end is tested first, because there is no byte to read there.
      return at == g.text.size() || (static_cast<unsigned char>(g.text[at]) & 0xC0) != 0x80;
    };
    std::size_t after = 0;
    for (const JsonReader& m : r.objects("marks")) {
      timeline::TextMark mark;
      int from = m.integer("from"), to = m.integer("to");
      // A mark may touch the one before: after 0 to 4, a mark from 4 to 6 passes and one from 3 to
      // 6 does not. The casts lose nothing, since boundedText and readTextAndRuns keep the text to
      // 8,000 bytes.
      if (from < static_cast<int>(after) || to <= from || to > static_cast<int>(g.text.size())) {
        m.fail("from", "bytes " + std::to_string(from) + " to " + std::to_string(to) +
                           " are not a stretch of the text after the mark before");
      }
      mark.from = static_cast<std::size_t>(from);
      mark.to = static_cast<std::size_t>(to);
      // Only after the range check, since startsCharacter reads the text at these offsets.
      if (!startsCharacter(mark.from) || !startsCharacter(mark.to))
        m.fail("from", "a mark must begin and end between characters");
      mark.colour = readColour(m, "color", {255, 255, 0, 128});
      mark.radius = boundedNumber(m, "radius", 0, Limits::kCoordinate);
      mark.pad = boundedNumber(m, "pad", 0, Limits::kCoordinate);
      if (mark.radius < 0 || mark.pad < 0) m.fail("pad", "radius and pad must not be negative");
      after = mark.to;
      g.marks.push_back(mark);
    }
  }

  Graphic readGraphic(const JsonReader& r, int frameCount) {
    Graphic g;
    std::string type = r.string("type");
    g.frames = readSpan(r, "frames", frameCount);
    g.box = readBox(r);
    if (type == "rect") {
      g.kind = Graphic::Kind::Rect;
      g.colour = readColour(r, "color", {128, 128, 128, 255});
      g.cornerRadius = boundedNumber(r, "radius", 0, Limits::kCoordinate);
    } else if (type == "image") {
      g.kind = Graphic::Kind::Image;
      g.file = r.string("file");
      // The name must be known to lie inside the folder before checkImage opens the file.
      checkInside(r, "file", g.file);
      checkImage(r, g.file);
    } else if (type == "text") {
      g.kind = Graphic::Kind::Text;
      g.fontSize = r.number("size", 24);
      if (g.fontSize <= 0 || g.fontSize > 500) r.fail("size", "out of range");
      g.bold = r.boolean("bold", false);
      g.colour = readColour(r, "color", {0, 0, 0, 255});
      readTextAndRuns(r, g);
      // Marks are offsets into the finished text, so the text or its joined runs must be read
      // first.
      readMarks(r, g);
      std::string align = r.string("align", "left");
      if (align == "left")
        g.align = Graphic::Align::Left;
      else if (align == "center")
        g.align = Graphic::Align::Centre;
      else if (align == "right")
        g.align = Graphic::Align::Right;
      else
        r.fail("align", "expected left, center or right");
    } else {
      r.fail("type", "expected rect, image or text");
    }
    std::string state = r.string("state", "any");
    if (state == "any")
      g.state = Graphic::ButtonState::Any;
    else if (state == "up")
      g.state = Graphic::ButtonState::Up;
    else if (state == "over")
      g.state = Graphic::ButtonState::Over;
    else if (state == "down")
      g.state = Graphic::ButtonState::Down;
    else
      r.fail("state", "expected any, up, over or down");
    return g;
  }

  Placement readPlacement(const JsonReader& r, int parentFrames) {
    Placement p;
    p.name = r.string("name");
    // Paths to instances are split at '/', so a name holding one could not be found by its path.
    if (p.name.empty() || p.name.find('/') != std::string::npos)
      r.fail("name", "an instance name is a non-empty word without '/'");
    std::string clipName = r.string("clip");
    // Looks only among the clips of the arrangement being loaded, so placements do not reach into
    // another one. A clip found here may still be unread, but its address is already final.
    auto known = into_->find(clipName);
    p.clip = known == into_->end() ? nullptr : known->second.get();
    if (!p.clip) r.fail("clip", "unknown clip \"" + clipName + "\"");
    p.frames = readSpan(r, "frames", parentFrames);
    p.visible = r.boolean("visible", true);
    p.pointerEvents = r.boolean("pointerEvents", true);
    auto at = [this](const JsonReader& from, const char* field, double fallback) {
      // Of the fields passed in, only scaleX and scaleY begin with an s; x and y take the wider
      // limit for coordinates.
      bool scale = field[0] == 's';
      return boundedNumber(from, field, fallback, scale ? Limits::kScale : Limits::kCoordinate);
    };
    KeyFrame base{p.frames.first,     at(r, "x", 0),      at(r, "y", 0),
                  at(r, "scaleX", 1), at(r, "scaleY", 1), r.number("alpha", 1)};
    // Every placement therefore has at least one key, standing on its first frame.
    p.keys.push_back(base);
    for (const JsonReader& k : r.objects("keys")) {
      // Starts as a copy of the key before, so a field left out keeps its value: after x 0 and y
      // 50, a key that gives only x 100 stays at y 50.
      KeyFrame key = p.keys.back();
      key.frame = k.integer("frame");
      // Frames must rise strictly, and the base key already holds the first one. In a span from 5
      // to 20, the first entry of "keys" may stand on 6 to 20.
      if (key.frame <= p.keys.back().frame || key.frame > p.frames.last) {
        k.fail("frame", "keyframes must rise within the placement's frames");
      }
      key.x = at(k, "x", key.x);
      key.y = at(k, "y", key.y);
      key.scaleX = at(k, "scaleX", key.scaleX);
      key.scaleY = at(k, "scaleY", key.scaleY);
      key.alpha = k.number("alpha", key.alpha);
      p.keys.push_back(key);
    }
    return p;
  }

  // Walks the placement graph depth first with a stack of its own, so that no chain of clips,
  // however long, can overflow the loader's stack. A clip that places itself, directly or
  // further down, would be made without end; one that nests too deep would overflow the
  // stacks of those that walk the live tree; and one whose children make too many instances at
  // once would exhaust memory. Each clip is measured once, after its children.
  void checkNesting(const ClipSet& clips) {
    struct Measure {
      int depth = 0;               // the clip and its deepest chain of children
      std::int64_t instances = 0;  // the most instances it makes at once, itself included
    };
    std::unordered_map<const ClipDef*, Measure> done;
    std::unordered_map<const ClipDef*, bool> onChain;
    struct Step {
      const ClipDef* clip;
      size_t next;  // the placement to visit next
    };
    for (const auto& [name, top] : clips) {
      // Already measured as a child further down an earlier walk.
      if (done.count(top.get())) continue;
      std::vector<Step> chain{{top.get(), 0}};
      onChain[top.get()] = true;
      while (!chain.empty()) {
        Step& step = chain.back();
        const ClipDef* c = step.clip;
        if (step.next < c->placements.size()) {
          // Moved on before the child is pushed, so that the walk resumes with the next placement.
          // The push may also move the chain's elements, after which `step` must not be used.
          const ClipDef* kid = c->placements[step.next++].clip;
          // A clip still on the chain is its own ancestor: with A > B on the chain, a placement of
          // A in B ends here, and the message shows the whole ring.
          if (onChain[kid]) {
            std::string names;
            for (const Step& s : chain)
              names += s.clip->name + " > ";
            fail(*c, "clip \"" + kid->name + "\" contains itself (" + names + kid->name + ")");
          }
          if (done.count(kid)) continue;
          // Stops the chain itself from growing past the limit: with 64 clips on it, an unmeasured
          // child would be the 65th.
          if (static_cast<int>(chain.size()) >= Limits::kNestingDepth) {
            fail(*top, beyond("clips nest more than " + std::to_string(chain.size()) + " deep",
                              Limits::kNestingDepth));
          }
          onChain[kid] = true;
          chain.push_back({kid, 0});
          continue;
        }
        Measure m{1, 1};
        // The children alive together on one frame: a sweep over where their spans begin and
        // end, ends first on a frame where both happen.
        std::vector<std::pair<int, std::int64_t>> changes;
        for (const Placement& p : c->placements) {
          // Present for every child, since the branch above measures them all before the clip's
          // placements run out.
          const Measure& kid = done.at(p.clip);
          m.depth = std::max(m.depth, kid.depth + 1);
          changes.emplace_back(p.frames.first, kid.instances);
          // The last frame still belongs to the span, so the child's instances go on the frame
          // after it.
          changes.emplace_back(p.frames.last + 1, -kid.instances);
        }
        // Pairs sort by frame and then by change, which puts the negative ones first. Children of
        // 3 instances on frames 1 to 10 and of 2 on 11 to 20 run through 3, 0, 2, 0, so the most
        // is 3 and the clip counts 4. With additions first, frame 11 would wrongly reach 5.
        std::sort(changes.begin(), changes.end());
        std::int64_t alive = 0, most = 0;
        for (const auto& [frame, change] : changes)
          most = std::max(most, alive += change);
        // Capped just above the limit, which is enough to fail the test below.
        m.instances = std::min(1 + most, Limits::kInstancesAtOnce + 1);
        // Needed besides the check on the chain, which does not look below a child measured
        // earlier: 40 clips above one that is 30 deep make 70.
        if (m.depth > Limits::kNestingDepth) {
          fail(*c,
               beyond("clips nest " + std::to_string(m.depth) + " deep", Limits::kNestingDepth));
        }
        if (m.instances > Limits::kInstancesAtOnce) {
          fail(*c, "its children would make more than " + std::to_string(Limits::kInstancesAtOnce) +
                       " clip instances at once, the limit");
        }
        done[c] = m;
        // Off the chain but measured, so other clips may place it again without being taken for a
        // ring.
        onChain[c] = false;
        chain.pop_back();
      }
    }
  }

  [[noreturn]] void fail(const ClipDef& clip, const std::string& problem) const {
    // There is no JsonReader at hand once the files are read, so the place is put together here in
    // the same form.
    throw ContentError(fileOf_.at(&clip) + ": clips." + clip.name + ": \"children\": " + problem);
  }

  CourseContent& course_;
  SoundFiles soundFiles_;
  JsonFile manifest_;
  std::string rootName_;
  std::vector<std::string> clipFiles_;          // of the first arrangement
  std::vector<JsonReader> arrangementEntries_;  // of course.json, for the arrangements after it
  ClipSet* into_ = nullptr;                     // the clips being loaded
  std::filesystem::path root_;
  std::unordered_map<const ClipDef*, std::string> fileOf_;
  std::map<std::string, std::string> checkedImages_;  // file: its problem, empty when none
  std::set<std::string> foundInside_;                 // files found inside the folder
  std::uintmax_t jsonBytes_ = 0;
  std::int64_t jsonValues_ = 0;
  std::int64_t artPixels_ = 0;  // of every image file, each counted once
  std::vector<std::pair<std::string, JsonReader>> imagesToDecode_;  // and where each is first used
  // Like the other totals, not reset between arrangements.
  std::int64_t totalFrames_ = 0;
};

}  // namespace

const ClipDef* CourseContent::clip(const std::string& name) const {
  auto it = clips.find(name);
  // Searches the first arrangement's clips only; null when the name is unknown.
  return it == clips.end() ? nullptr : it->second.get();
}

std::string CourseContent::fileOf(const ClipDef& def) const {
  auto it = clipFiles.find(def.name);
  return it == clipFiles.end() ? std::string("(unknown file)") : it->second;
}

const Arrangement* CourseContent::arrangement(std::string_view name) const {
  for (const Arrangement& a : arrangements) {
    if (a.name == name) return &loaded(a);
  }
  return nullptr;
}

const Arrangement& CourseContent::loaded(const Arrangement& arrangement) const {
  // The index comes from the address, so the argument must be an element of `arrangements`, not a
  // copy. The Loader fills that same element in place, and the reference returned then has its
  // root.
  if (!arrangement.root && loadLater_)
    loadLater_(static_cast<std::size_t>(&arrangement - arrangements.data()));
  return arrangement;
}

const Arrangement& CourseContent::nearestArrangement(int width, int height) const {
  // Shapes compare by how far apart their aspect ratios lie on a log scale, so that a shape
  // twice as wide counts as far as one twice as tall.
  auto distance = [&](const Arrangement& a) {
    // Sides below 1 count as 1, which keeps the division and the logarithm defined. A screen of
    // 1600 x 800 has the ratio 2: a design of 1280 x 800 lies at ln(2 / 1.6), about 0.22, and one
    // of 800 x 1280 at about 1.16, so the first is chosen.
    double screen = static_cast<double>(std::max(width, 1)) / std::max(height, 1);
    double design = static_cast<double>(a.designWidth) / a.designHeight;
    return std::abs(std::log(screen / design));
  };
  const Arrangement* best = &arrangements.front();
  for (const Arrangement& a : arrangements) {
    // With equal distances the earlier arrangement stays.
    if (distance(a) < distance(*best)) best = &a;
  }
  // Only the winner is loaded; the design sizes compared above are known from the manifest.
  return loaded(*best);
}

const CourseContent::Table& CourseContent::table(const std::string& name) const {
  auto it = tables.find(name);
  if (it == tables.end())
    throw ContentError(std::string(kManifest) + ": (course).tables: \"" + name + "\": missing");
  return it->second;
}

// The order of the members matters. Each is built from those before it, and they are destroyed in
// reverse, so the paused coroutine goes before the Loader it runs in, and the Loader's hold before
// the course.
struct CourseLoading::Work {
  Work(const std::filesystem::path& folder, SoundFiles sound, Arrangements arrangements)
      : course(withFolder(folder)),
        loader(std::make_shared<Loader>(*course, sound)),
        pieces(loader->load(arrangements)),
        when(arrangements) {}
  static std::unique_ptr<CourseContent> withFolder(const std::filesystem::path& folder) {
    auto course = std::make_unique<CourseContent>();
    // Set before the Loader is built, since its constructor resolves this folder.
    course->folder = folder;
    return course;
  }
  std::unique_ptr<CourseContent> course;
  // Shared with the loaded course, which loads the arrangements left for later with it.
  std::shared_ptr<Loader> loader;
  Pieces pieces;
  Arrangements when;
};

CourseLoading::CourseLoading(const std::filesystem::path& folder, SoundFiles sound,
                             Arrangements arrangements)
    : work_(std::make_unique<Work>(folder, sound, arrangements)) {}

CourseLoading::~CourseLoading() = default;

bool CourseLoading::step() {
  // There is no work left after success or after a failure, so further calls return false. What
  // tells the two apart is take(), which gives null after a failure.
  if (!work_) return false;
  try {
    if (work_->pieces.next()) return true;
  } catch (...) {
    work_.reset();  // nothing more is loaded, and no half course is handed out
    throw;
  }
  // Only the pointer moves. The course stays where it is, so the Loader's reference to it remains
  // good for later arrangements.
  loaded_ = std::move(work_->course);
  if (work_->when == Arrangements::kWhenAskedFor && loaded_->arrangements.size() > 1) {
    // A damaged arrangement says what is wrong each time it is asked for.
    auto failures = std::make_shared<std::map<std::size_t, std::string>>();
    // The function keeps the Loader alive inside the course, while the Loader refers back without
    // owning, so the two do not keep each other alive. The failures are shared so that copies of
    // the function see the same ones.
    loaded_->loadLater_ = [loader = work_->loader, failures](std::size_t index) {
      // The attempt is not repeated, because a failed one can leave clips half filled and totals
      // already raised.
      if (auto failed = failures->find(index); failed != failures->end())
        throw ContentError(failed->second);
      try {
        loader->loadArrangement(index);
      } catch (const ContentError& e) {
        failures->emplace(index, e.what());
        throw;
      }
    };
  }
  // Frees the coroutine; the Loader lives on only where loadLater_ took a share of it.
  work_.reset();
  return false;
}

std::unique_ptr<CourseContent> CourseLoading::take() {
  // Leaves loaded_ null, so the course can be taken once.
  return std::move(loaded_);
}

std::unique_ptr<CourseContent> loadCourse(const std::filesystem::path& folder, SoundFiles sound,
                                          Arrangements arrangements) {
  CourseLoading loading(folder, sound, arrangements);
  // Each step loads one piece, and a ContentError passes straight through to the caller.
  while (loading.step()) {
  }
  return loading.take();
}

}  // namespace content
