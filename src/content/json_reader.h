#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/content_error.h"

namespace content {

// Reads typed fields out of one JSON object and reports faults as "FILE: PATH: FIELD: problem".
class JsonReader {
 public:
  JsonReader(std::string file, const nlohmann::json& object, std::string path);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *object_; }

  bool has(const std::string& field) const;
  [[noreturn]] void fail(const std::string& field, const std::string& problem) const;

  int integer(const std::string& field) const;
  std::optional<int> optionalInteger(const std::string& field) const;
  double number(const std::string& field) const;
  double number(const std::string& field, double fallback) const;
  bool boolean(const std::string& field, bool fallback) const;
  std::string string(const std::string& field) const;
  std::string string(const std::string& field, const std::string& fallback) const;
  std::vector<int> integers(const std::string& field) const;
  // A nested object, read with its own path.
  JsonReader object(const std::string& field) const;
  // The elements of an array field that are objects; a missing field gives none.
  std::vector<JsonReader> objects(const std::string& field) const;
  const nlohmann::json& array(const std::string& field) const;

 private:
  const nlohmann::json& need(const std::string& field) const;

  std::string file_;
  const nlohmann::json* object_;
  std::string path_;
};

// One JSON file read whole, and how many values it holds: every object, array, string, number,
// true, false and null, each counted once wherever it stands.
struct JsonFile {
  nlohmann::json json;
  std::int64_t values = 0;
};
// Reads and parses one JSON file whose values, counted on from `valuesBefore` (those of the
// files read before it), stay within ContentLimits::kJsonValues; faults name the file.
JsonFile readCountedJsonFile(const std::string& folder, const std::string& relativeFile,
                             std::int64_t valuesBefore);
// The same for a file read on its own.
nlohmann::json readJsonFile(const std::string& folder, const std::string& relativeFile);

}  // namespace content
