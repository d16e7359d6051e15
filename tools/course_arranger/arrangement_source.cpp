/*
 * Turns one arrangement of the course's clips into another for a screen of a different size. The
 * JSON of an arrangement is first checked and read into an ArrangementSource, whose changes are
 * then applied to a copy of the clip files. Children of the root clip are stretched by the ratio
 * of the two screen sizes unless a change gives their place, while other clips change only where a
 * key asks for it. Small texts are raised last, over the arranged sizes. A wrong field, child,
 * graphic or clip name ends the work with an ArrangeError that gives the file and the path to the
 * entry.
 */
#include "arrangement_source.h"

#include <map>
#include <set>

namespace arranger {

namespace {

using Json = nlohmann::ordered_json;

// What an arrangement may change: where a child stands and how large it is, and the box, text
// size, corner and art of what a clip draws. Nothing that the logic can see.
const std::set<std::string> kPlacementFields = {"x", "y", "scaleX", "scaleY", "scale"};
const std::set<std::string> kGraphicFields = {"x", "y", "w", "h", "size", "radius", "file"};
const std::set<std::string> kFieldFields = {"x", "y", "w", "h", "size"};
const std::set<std::string> kSliderFields = {"x", "y", "w", "h", "thumb"};

// `where` is the path below "clips", so a wrong child reads like "file: clips.menu.children.title:
// ...".
[[noreturn]] void fail(const ArrangementSource& source, const std::string& where,
                       const std::string& problem) {
  throw ArrangeError(source.file + ": clips." + where + ": " + problem);
}

// Runs before any change is read or copied, since the code after it takes the values as they are.
// "file" must be a string and each other field a number, so null and true are refused too.
void checkFields(const ArrangementSource& source, const std::string& where, const Json& changes,
                 const std::set<std::string>& allowed) {
  if (!changes.is_object()) fail(source, where, "expected an object");
  for (const auto& [field, value] : changes.items()) {
    if (!allowed.count(field))
      fail(source, where, "\"" + field + "\" is not something an arrangement may change");
    if (field == "file" ? !value.is_string() : !value.is_number())
      fail(source, where + "." + field,
           "expected a " + std::string(field == "file" ? "file name" : "number"));
  }
}

// The field is looked up only once it is known to be there, because indexing a const object by a
// missing key is not allowed.
double numberOr(const Json& j, const char* field, double fallback) {
  return j.contains(field) ? j[field].get<double>() : fallback;
}

// Moves a placement: its first key takes the values given, and each later key keeps where it
// stands from the first, scaled as the first key's size is scaled.
void place(Json& placement, double x, double y, double scaleX, double scaleY) {
  // The old values are read before they are overwritten, as the later keys are measured from them.
  double x0 = numberOr(placement, "x", 0), y0 = numberOr(placement, "y", 0);
  double sx0 = numberOr(placement, "scaleX", 1), sy0 = numberOr(placement, "scaleY", 1);
  // An old scale of 0 gives no ratio, so the later keys then keep their own distances and scales.
  double rx = sx0 != 0 ? scaleX / sx0 : 1, ry = sy0 != 0 ? scaleY / sy0 : 1;
  placement["x"] = x;
  placement["y"] = y;
  placement["scaleX"] = scaleX;
  placement["scaleY"] = scaleY;
  if (!placement.contains("keys")) return;
  double kx = x0, ky = y0, ksx = sx0, ksy = sy0;  // each key keeps the one before's value
  // kx to ksy stay in the old coordinates, and each key is read before it is written. A placement
  // moved from x 100, scale 1 to x 50, scale 0.5 takes a key at x 140 to 50 + 40 * 0.5 = 70.
  for (Json& key : placement["keys"]) {
    kx = numberOr(key, "x", kx);
    ky = numberOr(key, "y", ky);
    ksx = numberOr(key, "scaleX", ksx);
    ksy = numberOr(key, "scaleY", ksy);
    key["x"] = x + (kx - x0) * rx;
    key["y"] = y + (ky - y0) * ry;
    key["scaleX"] = ksx * rx;
    key["scaleY"] = ksy * ry;
  }
}

// Values in `changes` are final and are not stretched; the stretch applies only to what they leave
// out. With a stretch of 0.5, a child at x 200 goes to 100, but "x": 30 puts it at 30. "scale"
// sets both axes, and "scaleX" or "scaleY" overrides it on its own axis.
void placeChild(const ArrangementSource& source, const std::string& where, Json& placement,
                const Json& changes, double stretchX, double stretchY) {
  checkFields(source, where, changes, kPlacementFields);
  double sx = numberOr(placement, "scaleX", 1) * stretchX;
  double sy = numberOr(placement, "scaleY", 1) * stretchY;
  if (changes.contains("scale")) sx = sy = changes["scale"].get<double>();
  place(placement, numberOr(changes, "x", numberOr(placement, "x", 0) * stretchX),
        numberOr(changes, "y", numberOr(placement, "y", 0) * stretchY),
        numberOr(changes, "scaleX", sx), numberOr(changes, "scaleY", sy));
}

// Copies without checking, so callers must have passed `changes` through checkFields.
void changeBox(Json& target, const Json& changes) {
  for (const auto& [field, value] : changes.items())
    target[field] = value;
}

// A clip that draws one page per frame (a question, a slide) repeats the same few boxes on
// each: a rule changes every graphic whose fields, as the first arrangement has them, equal
// all of its "match", so that one rule lays out that box on every page.
void changeGraphicsWhere(const ArrangementSource& source, const std::string& name, Json& clip,
                         const Json& rules) {
  std::string where = name + ".graphicsWhere";
  if (!rules.is_array()) fail(source, where, "expected a list of rules");
  // Rules are matched against this copy, so one rule's changes cannot make or break the match of a
  // later one. If two rules match the same graphic, the later wins on the fields both set. The
  // copy already holds any changes made by index under "graphics".
  const Json first = clip.contains("graphics") ? clip["graphics"] : Json::array();
  for (std::size_t r = 0; r < rules.size(); ++r) {
    std::string at = where + "." + std::to_string(r);
    const Json& rule = rules[r];
    if (!rule.is_object() || !rule.contains("match") || !rule["match"].is_object() ||
        !rule.contains("set"))
      fail(source, at, "expected {\"match\": {...}, \"set\": {...}}");
    checkFields(source, at + ".set", rule["set"], kGraphicFields);
    bool matched = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
      // Starts true, so an empty "match" takes every graphic of the clip.
      bool all = true;
      for (const auto& [field, value] : rule["match"].items())
        all = all && first[i].contains(field) && first[i][field] == value;
      if (!all) continue;
      changeBox(clip["graphics"][i], rule["set"]);
      matched = true;
    }
    if (!matched) fail(source, at, "matches no graphic");
  }
}

void arrangeClip(const ArrangementSource& source, const std::string& name, Json& clip,
                 const Json& changes, bool isRoot, double stretchX, double stretchY) {
  if (!changes.is_object()) fail(source, name, "expected an object");
  for (const auto& [part, value] : changes.items()) {
    // An unknown part is refused, so a misspelt one cannot be passed over in silence.
    if (part != "children" && part != "graphics" && part != "graphicsWhere" &&
        part != "textField" && part != "slider")
      fail(source, name,
           "\"" + part + "\": expected children, graphics, graphicsWhere, textField or slider");
  }
  Json none = Json::object();
  const Json& children = changes.contains("children") ? changes["children"] : none;
  if (!children.is_object()) fail(source, name + ".children", "expected an object");
  std::set<std::string> placed;
  if (clip.contains("children")) {
    for (Json& placement : clip["children"]) {
      std::string instance = placement["name"].get<std::string>();
      if (children.contains(instance)) {
        // Only the root's children are stretched: they stand in screen coordinates, and a clip
        // inside already grows or shrinks with the scale of its placement.
        placeChild(source, name + ".children." + instance, placement, children[instance],
                   isRoot ? stretchX : 1, isRoot ? stretchY : 1);
        placed.insert(instance);
      } else if (isRoot) {
        placeChild(source, name + ".children." + instance, placement, none, stretchX, stretchY);
      }
    }
  }
  // Whatever was asked for but not met among the clip's children is an error, also when the clip
  // has no children at all.
  for (const auto& [instance, value] : children.items()) {
    if (!placed.count(instance)) fail(source, name + ".children", "no child \"" + instance + "\"");
  }
  if (changes.contains("graphics")) {
    const Json& graphics = changes["graphics"];
    if (!graphics.is_object()) fail(source, name + ".graphics", "expected an object");
    for (const auto& [index, value] : graphics.items()) {
      std::string where = name + ".graphics." + index;
      std::size_t at = 0;
      try {
        at = std::stoul(index);
      } catch (const std::exception&) {
        fail(source, where, "expected the index of a graphic");
      }
      if (!clip.contains("graphics") || at >= clip["graphics"].size())
        fail(source, where, "no such graphic");
      checkFields(source, where, value, kGraphicFields);
      changeBox(clip["graphics"][at], value);
    }
  }
  if (changes.contains("graphicsWhere"))
    changeGraphicsWhere(source, name, clip, changes["graphicsWhere"]);
  // These parts can be changed but not added: the clip must already have the one named.
  for (const char* part : {"textField", "slider"}) {
    if (!changes.contains(part)) continue;
    std::string where = name + "." + part;
    if (!clip.contains(part)) fail(source, where, "the clip has none");
    checkFields(source, where, changes[part],
                std::string(part) == "slider" ? kSliderFields : kFieldFields);
    changeBox(clip[part], changes[part]);
  }
}

// A key ending in "*" lays out every clip whose name begins with what comes before it (the rows
// of a list, one clip each), unless a key names that clip itself.
std::string sharedKeyOf(const ArrangementSource& source, const std::string& name) {
  // The first matching key wins, not the longest, so overlapping prefixes such as "row*" and
  // "rowBig*" depend on their order. "*" alone matches every clip, and an empty result means that
  // none does.
  for (const auto& [key, changes] : source.clips.items()) {
    if (!key.empty() && key.back() == '*' && name.starts_with(key.substr(0, key.size() - 1)))
      return key;
  }
  return {};
}

// Texts are drawn at 24 design pixels unless they say otherwise.
void raiseTextSize(Json& text, double least) {
  // With a least size of 28, a text without a size gets 28 and one of 40 stays as it is.
  if (text.value("size", 24.0) < least) text["size"] = least;
}

void raiseTextSizes(Json& clip, double least) {
  if (clip.contains("graphics")) {
    for (Json& g : clip["graphics"]) {
      if (g.value("type", "") == "text") raiseTextSize(g, least);
    }
  }
  if (clip.contains("textField")) raiseTextSize(clip["textField"], least);
}

}  // namespace

ArrangementSource readArrangementSource(const std::string& file, const nlohmann::json& json) {
  ArrangementSource source;
  source.file = file;
  auto side = [&](const char* field) {
    // The object check comes first and guards the lookups further down as well. A size such as
    // 1280.0 is refused, since it is not stored as an integer.
    if (!json.is_object() || !json.contains(field) || !json[field].is_number_integer())
      throw ArrangeError(file + ": \"" + field + "\": expected a whole number");
    return json[field].get<int>();
  };
  source.width = side("width");
  source.height = side("height");
  if (json.contains("leastTextSize")) {
    if (!json["leastTextSize"].is_number())
      throw ArrangeError(file + ": \"leastTextSize\": expected a number of design pixels");
    source.leastTextSize = json["leastTextSize"].get<double>();
  }
  // Without "clips" the arrangement is still valid: the root's children are stretched and texts
  // raised.
  source.clips = json.contains("clips") ? Json(json["clips"]) : Json::object();
  if (!source.clips.is_object()) throw ArrangeError(file + ": \"clips\": expected an object");
  return source;
}

std::vector<std::pair<std::string, Json>> arrangeClipFiles(
    const std::vector<std::pair<std::string, Json>>& clipFiles, const ArrangementSource& source,
    int designWidth, int designHeight, const std::string& root) {
  // The cast keeps the fraction: 720 over 1280 is 0.5625, where whole-number division would give
  // 0.
  double stretchX = static_cast<double>(source.width) / designWidth;
  double stretchY = static_cast<double>(source.height) / designHeight;
  std::vector<std::pair<std::string, Json>> arranged = clipFiles;
  std::set<std::string> done;
  const Json none = Json::object();
  for (auto& [file, json] : arranged) {
    for (auto& [name, clip] : json["clips"].items()) {
      bool isRoot = name == root;
      // A key with the clip's exact name goes before a shared one. The root goes on even without a
      // key, because its children must be stretched.
      std::string key = source.clips.contains(name) ? name : sharedKeyOf(source, name);
      if (key.empty() && !isRoot) continue;
      arrangeClip(source, name, clip, key.empty() ? none : source.clips[key], isRoot, stretchX,
                  stretchY);
      done.insert(key.empty() ? name : key);
    }
    // Covers every clip of the file, changed or not, and runs after the changes so that a size set
    // by the arrangement is held to the least as well.
    for (auto& [name, clip] : json["clips"].items())
      raiseTextSizes(clip, source.leastTextSize);
  }
  // Waits until all files are done, since a key may belong to a clip in any of them. A shared key
  // counts as used once one clip has taken it.
  for (const auto& [name, changes] : source.clips.items()) {
    if (!done.count(name)) fail(source, name, "no clip of that name");
  }
  return arranged;
}

}  // namespace arranger
