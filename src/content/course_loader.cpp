#include <algorithm>
#include <functional>
#include <set>
#include <system_error>

#include "content/course_content.h"

namespace content {

using timeline::ClipDef;
using timeline::Colour;
using timeline::FrameSpan;
using timeline::Graphic;
using timeline::KeyFrame;
using timeline::Placement;
using timeline::Rect;

namespace {

constexpr int kMaxFrames = 1'000'000;
const char* const kManifest = "course.json";

class Loader {
 public:
  explicit Loader(CourseContent& course) : course_(course) {
    std::error_code ec;
    root_ = std::filesystem::weakly_canonical(course.folder, ec);
    if (ec) root_ = course.folder;
  }

  void load() {
    nlohmann::json manifestJson = readJsonFile(course_.folder.string(), kManifest);
    JsonReader manifest(kManifest, manifestJson, "(course)");
    course_.framesPerSecond = manifest.number("fps");
    if (course_.framesPerSecond <= 0 || course_.framesPerSecond > 1000)
      manifest.fail("fps", "out of range");
    course_.designWidth = manifest.integer("width");
    course_.designHeight = manifest.integer("height");
    if (course_.designWidth <= 0) manifest.fail("width", "must be positive");
    if (course_.designHeight <= 0) manifest.fail("height", "must be positive");

    // Two passes: every clip name first, so that placements may name clips of any file.
    std::vector<std::pair<std::string, nlohmann::json>> files;
    const auto& clipFiles = manifest.array("clipFiles");
    for (size_t i = 0; i < clipFiles.size(); ++i) {
      if (!clipFiles[i].is_string())
        manifest.fail("clipFiles", "element " + std::to_string(i) + ": expected a string");
      std::string name = clipFiles[i].get<std::string>();
      checkInside(manifest, "clipFiles", name);
      files.emplace_back(name, readJsonFile(course_.folder.string(), name));
    }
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
        course_.clips.emplace(name, std::move(clip));
      }
    }
    for (const auto& [name, src] : sources) {
      JsonReader r(src.first, *src.second, "clips." + name);
      readClip(r, *course_.clips.at(name));
    }
    std::string rootName = manifest.string("root");
    course_.root = course_.clip(rootName);
    if (!course_.root) manifest.fail("root", "no clip named \"" + rootName + "\"");
    checkNoCycles();

    if (manifest.has("tables")) {
      JsonReader tables = manifest.object("tables");
      for (const auto& [name, value] : tables.json().items()) {
        if (!value.is_string()) tables.fail(name, "expected a file name");
        std::string file = value.get<std::string>();
        checkInside(tables, name, file);
        course_.tables[name] = {file, readJsonFile(course_.folder.string(), file)};
      }
    }
  }

 private:
  // Asset and file names must stay inside the content folder and exist.
  void checkInside(const JsonReader& r, const std::string& field, const std::string& relative) {
    if (relative.empty()) r.fail(field, "empty file name");
    std::filesystem::path p(relative);
    if (p.is_absolute()) r.fail(field, "\"" + relative + "\" lies outside the content folder");
    std::error_code ec;
    auto full = std::filesystem::weakly_canonical(root_ / p, ec);
    if (ec) r.fail(field, "\"" + relative + "\" cannot be resolved");
    auto [rootEnd, fullIt] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (rootEnd != root_.end())
      r.fail(field, "\"" + relative + "\" lies outside the content folder");
    if (!std::filesystem::is_regular_file(full, ec))
      r.fail(field, "\"" + relative + "\" is missing");
  }

  FrameSpan readSpan(const JsonReader& r, const std::string& field, int frameCount) {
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
    if (s.size() != 7 && s.size() != 9) r.fail(field, "expected a colour #rrggbb or #rrggbbaa");
    if (s[0] != '#') r.fail(field, "expected a colour #rrggbb or #rrggbbaa");
    Colour c{hex(1), hex(3), hex(5), 255};
    if (s.size() == 9) c.a = hex(7);
    return c;
  }

  Rect readBox(const JsonReader& r) {
    Rect box{r.number("x"), r.number("y"), r.number("w"), r.number("h")};
    if (box.w < 0) r.fail("w", "must not be negative");
    if (box.h < 0) r.fail("h", "must not be negative");
    return box;
  }

  void readClip(const JsonReader& r, ClipDef& clip) {
    clip.frameCount = r.integer("frames");
    if (clip.frameCount < 1 || clip.frameCount > kMaxFrames)
      r.fail("frames", "out of range 1 to " + std::to_string(kMaxFrames));
    clip.frameLabels.assign(clip.frameCount, std::string());
    if (r.has("labels")) {
      const auto& labels = r.array("labels");
      for (size_t i = 0; i < labels.size(); ++i) {
        const auto& e = labels[i];
        std::string where = "element " + std::to_string(i) + ": ";
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !e[1].is_string()) {
          r.fail("labels", where + "expected [frame, \"label\"]");
        }
        long long frame = e[0].get<long long>();
        std::string label = e[1].get<std::string>();
        if (frame < 1 || frame > clip.frameCount)
          r.fail("labels", where + "frame " + std::to_string(frame) + " out of range");
        if (label.empty()) r.fail("labels", where + "empty label");
        if (!clip.frameLabels[frame - 1].empty())
          r.fail("labels", where + "frame " + std::to_string(frame) + " has two labels");
        if (clip.labelFrames.count(label))
          r.fail("labels", where + "label \"" + label + "\" used on two frames");
        clip.frameLabels[frame - 1] = label;
        clip.labelFrames.emplace(label, static_cast<int>(frame));
      }
    }
    for (const JsonReader& g : r.objects("graphics"))
      clip.graphics.push_back(readGraphic(g, clip.frameCount));
    std::set<std::string> names;
    for (const JsonReader& p : r.objects("children")) {
      clip.placements.push_back(readPlacement(p, clip.frameCount));
    }
    if (r.has("sound")) {
      JsonReader s = r.object("sound");
      timeline::StreamSoundDef sound;
      sound.file = s.string("file");
      checkInside(s, "file", sound.file);
      sound.frameCount = s.integer("frames");
      if (sound.frameCount < 1 || sound.frameCount > clip.frameCount)
        s.fail("frames", "out of range");
      clip.sound = sound;
    }
    if (r.has("textField")) {
      JsonReader t = r.object("textField");
      timeline::TextFieldDef field;
      field.editable = t.boolean("editable", false);
      field.maxChars = t.optionalInteger("maxChars").value_or(0);
      if (field.maxChars < 0) t.fail("maxChars", "must not be negative");
      field.box = readBox(t);
      field.fontSize = t.number("size", 24);
      field.colour = readColour(t, "color", {0, 0, 0, 255});
      field.background = readColour(t, "background", {255, 255, 255, 0});
      field.initialText = t.string("text", "");
      clip.textField = field;
    }
    if (r.has("slider")) {
      JsonReader s = r.object("slider");
      timeline::SliderDef slider;
      slider.track = readBox(s);
      slider.minimum = s.number("min", 0);
      slider.maximum = s.number("max", 1);
      slider.initial = s.number("value", slider.maximum);
      slider.thumbSize = s.number("thumb", 24);
      slider.trackColour = readColour(s, "trackColor", slider.trackColour);
      slider.thumbColour = readColour(s, "thumbColor", slider.thumbColour);
      if (slider.maximum <= slider.minimum) s.fail("max", "must be above min");
      if (slider.initial < slider.minimum || slider.initial > slider.maximum)
        s.fail("value", "outside min to max");
      clip.slider = slider;
    }
    clip.button = r.boolean("button", false);
    clip.autoPlay = r.boolean("autoPlay", true);
    if (r.has("stopFrames")) {
      clip.stopFrames.assign(clip.frameCount, false);
      for (int frame : r.integers("stopFrames")) {
        if (frame < 1 || frame > clip.frameCount)
          r.fail("stopFrames", "frame " + std::to_string(frame) + " out of range");
        clip.stopFrames[frame - 1] = true;
      }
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
      g.cornerRadius = r.number("radius", 0);
    } else if (type == "image") {
      g.kind = Graphic::Kind::Image;
      g.file = r.string("file");
      checkInside(r, "file", g.file);
    } else if (type == "text") {
      g.kind = Graphic::Kind::Text;
      g.text = r.string("text");
      g.fontSize = r.number("size", 24);
      if (g.fontSize <= 0 || g.fontSize > 500) r.fail("size", "out of range");
      g.bold = r.boolean("bold", false);
      g.colour = readColour(r, "color", {0, 0, 0, 255});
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
    if (p.name.empty() || p.name.find('/') != std::string::npos)
      r.fail("name", "an instance name is a non-empty word without '/'");
    std::string clipName = r.string("clip");
    p.clip = course_.clip(clipName);
    if (!p.clip) r.fail("clip", "unknown clip \"" + clipName + "\"");
    p.frames = readSpan(r, "frames", parentFrames);
    p.visible = r.boolean("visible", true);
    p.pointerEvents = r.boolean("pointerEvents", true);
    KeyFrame base{p.frames.first,        r.number("x", 0),      r.number("y", 0),
                  r.number("scaleX", 1), r.number("scaleY", 1), r.number("alpha", 1)};
    p.keys.push_back(base);
    for (const JsonReader& k : r.objects("keys")) {
      KeyFrame key = p.keys.back();
      key.frame = k.integer("frame");
      if (key.frame <= p.keys.back().frame || key.frame > p.frames.last) {
        k.fail("frame", "keyframes must rise within the placement's frames");
      }
      key.x = k.number("x", key.x);
      key.y = k.number("y", key.y);
      key.scaleX = k.number("scaleX", key.scaleX);
      key.scaleY = k.number("scaleY", key.scaleY);
      key.alpha = k.number("alpha", key.alpha);
      p.keys.push_back(key);
    }
    return p;
  }

  // A clip that places itself, directly or further down, would be made without end.
  void checkNoCycles() {
    std::map<const ClipDef*, int> state;  // 1: on the current chain, 2: done
    std::function<void(const ClipDef*, std::vector<std::string>&)> visit =
        [&](const ClipDef* c, std::vector<std::string>& chain) {
          state[c] = 1;
          chain.push_back(c->name);
          for (const auto& p : c->placements) {
            int s = state[p.clip];
            if (s == 1) {
              std::string names;
              for (const auto& n : chain)
                names += n + " > ";
              throw ContentError("clips." + c->name + ": \"children\": clip \"" + p.clip->name +
                                 "\" contains itself (" + names + p.clip->name + ")");
            }
            if (s == 0) visit(p.clip, chain);
          }
          chain.pop_back();
          state[c] = 2;
        };
    for (const auto& [name, def] : course_.clips) {
      if (state[def.get()] == 0) {
        std::vector<std::string> chain;
        visit(def.get(), chain);
      }
    }
  }

  CourseContent& course_;
  std::filesystem::path root_;
};

}  // namespace

const ClipDef* CourseContent::clip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.get();
}

const CourseContent::Table& CourseContent::table(const std::string& name) const {
  auto it = tables.find(name);
  if (it == tables.end())
    throw ContentError(std::string(kManifest) + ": (course).tables: \"" + name + "\": missing");
  return it->second;
}

std::unique_ptr<CourseContent> loadCourse(const std::filesystem::path& folder) {
  auto course = std::make_unique<CourseContent>();
  course->folder = folder;
  Loader(*course).load();
  return course;
}

}  // namespace content
