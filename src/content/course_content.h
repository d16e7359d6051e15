#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "content/json_reader.h"
#include "timeline/clip_def.h"
#include "timeline/frame_rate.h"

namespace content {

// The built course: clip definitions, the tables the logic reads, and where the assets lie.
struct CourseContent {
  std::filesystem::path folder;  // the content folder; asset names are relative to it
  double framesPerSecond = timeline::kFramesPerSecond;
  int designWidth = 1280;
  int designHeight = 800;
  std::unordered_map<std::string, std::unique_ptr<timeline::ClipDef>> clips;
  const timeline::ClipDef* root = nullptr;
  std::unordered_map<std::string, std::string> clipFiles;  // clip name: the file defining it

  struct Table {
    std::string file;
    nlohmann::json json;
    JsonReader reader() const { return JsonReader(file, json, "(table)"); }
  };
  std::map<std::string, Table> tables;

  const timeline::ClipDef* clip(const std::string& name) const;
  // The file that defines `def`, for messages about it.
  std::string fileOf(const timeline::ClipDef& def) const;
  // A table by name; a missing one is a ContentError naming course.json.
  const Table& table(const std::string& name) const;
};

// Loads course.json from `folder` and everything it names. Throws ContentError.
std::unique_ptr<CourseContent> loadCourse(const std::filesystem::path& folder);

}  // namespace content
