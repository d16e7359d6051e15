#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "content/course_content.h"

// A content folder of the test's own making, removed afterwards. It holds a real 1 x 1 PNG as
// art/pic.png, for clips that need a picture.
class TempContent {
 public:
  TempContent() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("course-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "art");
    write("art/pic.png", tinyPng());
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  const std::filesystem::path& dir() const { return dir_; }

  // A course of one clip file whose root clip is "root".
  std::unique_ptr<content::CourseContent> course(
      const std::string& clipsJson,
      content::SoundFiles sound = content::SoundFiles::kPresent) const {
    write(
        "course.json",
        R"({"fps": 24, "width": 1280, "height": 800, "root": "root", "clipFiles": ["clips.json"]})");
    write("clips.json", clipsJson);
    return content::loadCourse(dir_, sound);
  }

  // The loader's message, or "" when the folder loads.
  std::string loadError(content::SoundFiles sound = content::SoundFiles::kPresent) const {
    try {
      content::loadCourse(dir_, sound);
    } catch (const content::ContentError& e) {
      return e.what();
    }
    return "";
  }

  static std::string tinyPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
        0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }

 private:
  std::filesystem::path dir_;
};

// The fonts the build copies into the built content.
inline std::filesystem::path builtFonts() {
  const char* assets = std::getenv("COURSE_ASSETS");
  return std::filesystem::path(assets ? assets : "assets") / "fonts";
}
