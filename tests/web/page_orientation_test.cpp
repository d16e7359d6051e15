// The course has an arrangement for a screen held either way, so the installed page locks no
// orientation: its manifest asks for any (or says nothing), and no script of the page locks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

std::string textOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(PageOrientation, TheManifestAsksForNoOrientationLock) {
  const std::string text = textOf(std::filesystem::path(COURSE_WEB_DIR) / "manifest.webmanifest");
  ASSERT_FALSE(text.empty());
  const nlohmann::json manifest = nlohmann::json::parse(text);
  EXPECT_EQ(manifest.value("orientation", "any"), "any");
}

TEST(PageOrientation, NoScriptOfThePageLocksTheOrientation) {
  for (const auto& entry : std::filesystem::directory_iterator(COURSE_WEB_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".html" && ext != ".js" && ext != ".mjs") continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(textOf(entry.path()).find("orientation.lock"), std::string::npos);
  }
}

}  // namespace
