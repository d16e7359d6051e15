#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "content/course_content.h"

// A course folder of the test's own making, removed afterwards.
class TempContent {
 public:
  TempContent() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("course-platform-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // A course of one clip file whose root clip is "root".
  std::unique_ptr<content::CourseContent> course(const std::string& clipsJson) const {
    write(
        "course.json",
        R"({"fps": 24, "width": 1280, "height": 800, "root": "root", "clipFiles": ["clips.json"]})");
    write("clips.json", clipsJson);
    return content::loadCourse(dir_);
  }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// The fonts the build copies into the built content.
inline std::filesystem::path builtFonts() {
  const char* assets = std::getenv("COURSE_ASSETS");
  return std::filesystem::path(assets ? assets : "assets") / "fonts";
}
