// course-arranger: lays the built course's clips out again for another shape of screen. It
// reads the content folder's course.json and clip files and an arrangement's source, and writes
// the arranged clip files and the parts of the screen it is read by under arrangements/NAME/ in
// the content folder, where course.json's "arrangements" names them.
//
//   course-arranger --assets DIR --source FILE --name NAME
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "arrangement_source.h"
#include "reading_regions.h"

namespace fs = std::filesystem;

namespace {

nlohmann::ordered_json readJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw arranger::ArrangeError(file.string() + ": cannot be read");
  try {
    return nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw arranger::ArrangeError(file.string() + ": " + e.what());
  }
}

// Written beside its place and renamed over it, so that a build cut short leaves no half file.
void writeJson(const fs::path& file, const nlohmann::ordered_json& json) {
  fs::create_directories(file.parent_path());
  fs::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << json.dump(1) << '\n';
    if (!out.flush()) throw arranger::ArrangeError(part.string() + ": cannot be written");
  }
  fs::rename(part, file);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> assets, source;
  std::optional<std::string> name;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--assets") assets = argv[i + 1];
    if (flag == "--source") source = argv[i + 1];
    if (flag == "--name") name = argv[i + 1];
  }
  if (!assets || !source || !name || argc % 2 == 0) {
    std::fprintf(stderr, "usage: course-arranger --assets DIR --source FILE --name NAME\n");
    return 2;
  }
  try {
    nlohmann::ordered_json course = readJson(*assets / "course.json");
    std::vector<std::pair<std::string, nlohmann::ordered_json>> files;
    for (const auto& file : course.at("clipFiles"))
      files.emplace_back(file.get<std::string>(), readJson(*assets / file.get<std::string>()));
    const nlohmann::ordered_json sourceJson = readJson(*source);
    arranger::ArrangementSource arrangement =
        arranger::readArrangementSource(source->string(), sourceJson);
    auto arranged = arranger::arrangeClipFiles(files, arrangement, course.at("width").get<int>(),
                                               course.at("height").get<int>(),
                                               course.at("root").get<std::string>());
    for (const auto& [file, json] : arranged)
      writeJson(*assets / "arrangements" / *name / file, json);
    // The app reads them from this name in the arrangement's folder.
    writeJson(*assets / "arrangements" / *name / "reading-regions.json",
              arranger::readingRegionsOf(source->string(), sourceJson));
  } catch (const std::exception& e) {
    std::cerr << "course-arranger: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
