// A whole content folder, made from the input, through the loader; what loads is started and
// ticked. The input holds files one after another, each after a line "== NAME" (NAME relative
// to the folder); a folder that does not load must fail as a content error, nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../support/temp_content.h"
#include "../platform/opus_fixture.h"
#include "content/course_content.h"
#include "timeline/stage.h"

namespace fs = std::filesystem;

namespace {

// The folder every input is written to, with art and a recording that names may point at.
const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("course-fuzz-loader-" + std::to_string(getpid()));
    fs::create_directories(d);
    std::ofstream(d / "pic.png", std::ios::binary) << TempContent::tinyPng();
    writeRisingTone(d / "tone.opus", 1.0, 16'000, 1);
    return d;
  }();
  return dir;
}

// Only names that stay inside the folder: a name is written there, so one with ".." or a
// leading "/" would write elsewhere.
bool safeName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '/' || name[0] == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '/' || c == '.';
    if (!ok) return false;
  }
  return name.find("..") == std::string_view::npos && name.find("//") == std::string_view::npos;
}

void clearInputs() {
  for (const auto& entry : fs::directory_iterator(folder())) {
    auto name = entry.path().filename();
    if (name != "pic.png" && name != "tone.opus") fs::remove_all(entry.path());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  clearInputs();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t at = input.rfind("== ", 0) == 0 ? 0 : input.find("\n== ");
  while (at != std::string_view::npos) {
    std::size_t nameStart = at + (input[at] == '\n' ? 4 : 3);
    std::size_t nameEnd = input.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) break;
    std::size_t next = input.find("\n== ", nameEnd);
    std::string_view name = input.substr(nameStart, nameEnd - nameStart);
    std::string_view body = input.substr(
        nameEnd + 1, (next == std::string_view::npos ? input.size() : next) - nameEnd - 1);
    if (safeName(name)) {
      fs::path file = folder() / std::string(name);
      std::error_code ec;
      fs::create_directories(file.parent_path(), ec);
      std::ofstream(file, std::ios::binary) << body;
    }
    at = next;
  }
  try {
    auto course = content::loadCourse(folder());
    timeline::Stage stage(*course->root);
    stage.start();
    for (int i = 0; i < 3; ++i)
      stage.tick();
    stage.hitTest({course->designWidth / 2.0, course->designHeight / 2.0});
  } catch (const content::ContentError&) {
  }
  return 0;
}
