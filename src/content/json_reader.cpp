/*
 * Turns JSON text from disk into checked values, and reports unusable input as a ContentError that
 * names the file. Reading goes in two passes: a counting walk over the bounded text, then the
 * parse that builds the tree. A JsonReader is then laid over an object in that tree and hands out
 * typed fields, or further readers for nested objects, each carrying a longer path for its
 * messages. Readers point into the tree and own none of it, so the tree must outlive them and stay
 * unmoved.
 */
#include "content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "content/content_limits.h"

namespace content {

// Keeps the address of the object, not a copy, so a temporary must not be passed. The body uses
// file_ and path_ because the parameters have already been moved from.
JsonReader::JsonReader(std::string file, const nlohmann::json& object, std::string path)
    : file_(std::move(file)), object_(&object), path_(std::move(path)) {
  if (!object.is_object()) {
    throw ContentError(file_ + ": " + path_ + ": expected an object, found " + object.type_name());
  }
}

// A field set to null counts as present. The optional getters therefore refuse null as a wrong
// type and do not fall back.
bool JsonReader::has(const std::string& field) const {
  return object_->contains(field);
}

// Must always throw: callers go straight on to use the value they have just checked, and need()
// would otherwise dereference the end iterator.
void JsonReader::fail(const std::string& field, const std::string& problem) const {
  throw ContentError(file_ + ": " + path_ + ": \"" + field + "\": " + problem);
}

const nlohmann::json& JsonReader::need(const std::string& field) const {
  auto it = object_->find(field);
  if (it == object_->end()) fail(field, "missing");
  return *it;
}

// Goes by how the value is stored, not by its size: 3 passes, but 3.0 is held as a floating-point
// number and is refused.
int JsonReader::integer(const std::string& field) const {
  const auto& v = need(field);
  if (!v.is_number_integer())
    fail(field, std::string("expected an integer, found ") + v.type_name());
  auto n = v.get<long long>();
  // The comparison is made in long long, before narrowing. 3000000000 fits there but not in a
  // 32-bit int, so it stops here and the cast does not change it.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    fail(field, "integer out of range");
  }
  return static_cast<int>(n);
}

std::optional<int> JsonReader::optionalInteger(const std::string& field) const {
  if (!has(field)) return std::nullopt;
  return integer(field);
}

// Integers are accepted too and converted, so 2 reads as 2.0.
double JsonReader::number(const std::string& field) const {
  const auto& v = need(field);
  if (!v.is_number()) fail(field, std::string("expected a number, found ") + v.type_name());
  double d = v.get<double>();
  if (!std::isfinite(d)) fail(field, "expected a finite number");
  return d;
}

double JsonReader::number(const std::string& field, double fallback) const {
  return has(field) ? number(field) : fallback;
}

// The fallback covers only a missing field. A present value of another type, such as 0 or "true",
// throws.
bool JsonReader::boolean(const std::string& field, bool fallback) const {
  if (!has(field)) return fallback;
  const auto& v = need(field);
  if (!v.is_boolean()) fail(field, std::string("expected true or false, found ") + v.type_name());
  return v.get<bool>();
}

std::string JsonReader::string(const std::string& field) const {
  const auto& v = need(field);
  if (!v.is_string()) fail(field, std::string("expected a string, found ") + v.type_name());
  return v.get<std::string>();
}

std::string JsonReader::string(const std::string& field, const std::string& fallback) const {
  return has(field) ? string(field) : fallback;
}

// A missing field throws here, through array(), whereas objects() treats it as an empty list. One
// bad element fails the whole call, and its index, counted from 0, goes into the message.
std::vector<int> JsonReader::integers(const std::string& field) const {
  const auto& v = array(field);
  std::vector<int> out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number_integer()) {
      fail(field,
           "element " + std::to_string(i) + ": expected an integer, found " + v[i].type_name());
    }
    auto n = v[i].get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      fail(field, "element " + std::to_string(i) + ": integer out of range");
    }
    out.push_back(static_cast<int>(n));
  }
  return out;
}

// The child reader points into the same tree as its parent. With path "a" and field "b", its own
// messages begin at "a.b".
JsonReader JsonReader::object(const std::string& field) const {
  const auto& v = need(field);
  if (!v.is_object()) fail(field, std::string("expected an object, found ") + v.type_name());
  return JsonReader(file_, v, path_ + "." + field);
}

// Returns a reference into the tree and checks only the array itself; the types of its elements
// are left to the caller.
const nlohmann::json& JsonReader::array(const std::string& field) const {
  const auto& v = need(field);
  if (!v.is_array()) fail(field, std::string("expected an array, found ") + v.type_name());
  return v;
}

// Element 2 of field "b" under path "a" gets the path "a.b[2]". The type is tested before the
// reader is made so that the message names the field and the index.
std::vector<JsonReader> JsonReader::objects(const std::string& field) const {
  std::vector<JsonReader> out;
  if (!has(field)) return out;
  const auto& v = array(field);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_object()) {
      fail(field,
           "element " + std::to_string(i) + ": expected an object, found " + v[i].type_name());
    }
    out.emplace_back(file_, v[i], path_ + "." + field + "[" + std::to_string(i) + "]");
  }
  return out;
}

namespace {

// Walks the text once without building anything, so that a fault of syntax, a number beyond a
// double, nesting too deep or too many values is found before any memory goes to the values.
// (The parser's own callback would check nesting as it builds, but after each object it ends
// it searches the whole enclosing array or object, which makes a long one cost its length
// squared.)
class JsonShapeCheck final : public nlohmann::json::json_sax_t {
 public:
  // Counting starts from the total of the files read earlier, so the limit on values spans them
  // all. The file name is held by reference and must outlive the walk.
  JsonShapeCheck(const std::string& file, std::int64_t valuesBefore)
      : file_(file), values_(valuesBefore) {}

  std::int64_t values() const { return values_; }

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  // Keys are not counted as values, only what they map to: {"a": 1} counts two, the object and the
  // 1.
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }

  // Throws rather than returning false, so the caller of sax_parse has no result to test.
  bool parse_error(std::size_t byte, const std::string&,
                   const nlohmann::json::exception& e) override {
    if (dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
      throw ContentError(file_ + ": not valid JSON at byte " + std::to_string(byte) + ": " +
                         e.what());
    }
    // A number beyond what a double holds, and any other fault the parser finds.
    throw ContentError(file_ + ": not usable JSON: " + e.what());
  }

 private:
  // Adds first, then compares, so a total exactly at the limit passes and the next value throws.
  bool value() {
    if (++values_ > ContentLimits::kJsonValues) {
      throw ContentError(file_ + ": beyond the limit of " +
                         std::to_string(ContentLimits::kJsonValues) +
                         " values in all the JSON files together");
    }
    return true;
  }
  // Arrays in arrays cost memory out of all proportion to their bytes, and the course's own
  // files nest a few levels deep.
  bool enter() {
    // A container counts both as a level and as a value: [[1]] reaches depth 2 and adds 3 values.
    // leave() gives back the level but not the value.
    if (++depth_ > ContentLimits::kJsonDepth) {
      throw ContentError(file_ + ": nested more than " + std::to_string(ContentLimits::kJsonDepth) +
                         " deep");
    }
    return value();
  }
  bool leave() {
    --depth_;
    return true;
  }

  const std::string& file_;
  std::int64_t values_;
  int depth_ = 0;
};

}  // namespace

// valuesBefore is the count from files already read. The returned count covers this file alone,
// for the caller to add on: with 100 before and a file holding [1, 2], the walk ends at 103 and 3
// is returned.
JsonFile readCountedJsonFile(const std::string& folder, const std::string& relativeFile,
                             std::int64_t valuesBefore) {
  const std::filesystem::path path = std::filesystem::path(folder) / relativeFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw ContentError(relativeFile + ": cannot be read (missing, unreadable or not a file)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(relativeFile + ": cannot be read (missing or unreadable)");
  // Read at most one byte past the limit: enough to tell a file beyond it.
  const auto limit = ContentLimits::kJsonFileBytes;
  // On failure file_size sets ec and its result means nothing, so the buffer is then sized from
  // the limit.
  std::uintmax_t claimed = std::filesystem::file_size(path, ec);
  // With a limit of 10, a file of 4 bytes gets a buffer of 5, and one of 50 gets 11, whose last
  // byte proves it too large.
  std::string text(static_cast<std::size_t>(ec ? limit : std::min(claimed, limit)) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Only bad() is tested, because reaching the end before the buffer is full, the normal case,
  // also sets the fail bit.
  if (in.bad()) throw ContentError(relativeFile + ": cannot be read");
  // Cuts off the unused padding. Without this a file exactly at the limit would measure one byte
  // more and be refused.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > limit) {
    throw ContentError(relativeFile + ": larger than the limit of " + std::to_string(limit) +
                       " bytes for a JSON file");
  }
  // Strict: anything after the one JSON value is a fault too.
  JsonShapeCheck shape(relativeFile, valuesBefore);
  // Must come before the parse below, which builds the tree with no limits of its own. An empty
  // file also ends here, as a syntax error.
  nlohmann::json::sax_parse(text, &shape);
  try {
    return {nlohmann::json::parse(text), shape.values() - valuesBefore};
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(relativeFile + ": not usable JSON: " + e.what());
  }
}

// Starts the count at 0, so the limit on values applies to this file alone. Keep the returned tree
// in a variable before laying a JsonReader over it.
nlohmann::json readJsonFile(const std::string& folder, const std::string& relativeFile) {
  return readCountedJsonFile(folder, relativeFile, 0).json;
}

}  // namespace content
