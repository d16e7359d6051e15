#pragma once

#include <array>
#include <string>

#include "content/content_contract.h"
#include "course/course_contract.h"

namespace conversation {

// What the conversation player needs of the content, beyond what the course shares.

inline constexpr const char* kLessonMenu = "lessons";  // lesson1 to lesson10, and here
inline constexpr const char* kTranscriptPanel = "transcript";
inline constexpr const char* kTranscriptControl = "transcriptb";
inline constexpr const char* kCarryOnOffer = "continueb";
inline constexpr int kTranscriptRows = 8;
// The scene of each lesson, a label of course::kScenes.
inline constexpr std::array<const char*, course::kLessonCount> kSceneLabels = {
    "L1", "L2", "L3", "L4", "L5", "L6", "l7", "l8", "l9", "l10"};

inline std::string lessonControlPath(int lesson) {
  return std::string(kLessonMenu) + "/lesson" + std::to_string(lesson);
}

inline content::ContentContract contract() {
  content::ContentContract c{"conversation player"};
  content::ClipNeed scenes{course::kScenes};
  for (int k = 1; k <= course::kLessonCount; ++k) {
    c.clips.push_back({lessonControlPath(k)});
    scenes.labels.push_back(kSceneLabels[k - 1]);
  }
  c.clips.push_back(scenes);
  const std::string panel = kTranscriptPanel;
  for (const char* part : {"/heading", "/scrollup", "/scrolldown", "/closet"})
    c.clips.push_back({panel + part});
  for (int row = 1; row <= kTranscriptRows; ++row)
    c.clips.push_back({panel + "/row" + std::to_string(row) + "/words"});
  c.clips.push_back({kTranscriptControl});
  c.clips.push_back({std::string(kCarryOnOffer) + "/label"});
  return c;
}

}  // namespace conversation
