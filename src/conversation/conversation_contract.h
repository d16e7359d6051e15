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
inline constexpr const char* kCarryOnLabel = "continueb/label";
// The menu's mark of the lesson in hand: frame 1 marks none, frame k + 1 lesson k. Found and
// skipped when the content leaves it out, so it is kept out of the check at load.
inline constexpr const char* kLessonMark = "lessons/here";
inline constexpr int kTranscriptRows = 8;
// The transcript's parts: a heading, rows "row1" to "row8" each with its words, two scroll
// controls and a close control.
inline constexpr const char* kTranscriptHeading = "heading";
inline constexpr const char* kTranscriptScrollUp = "scrollup";
inline constexpr const char* kTranscriptScrollDown = "scrolldown";
inline constexpr const char* kTranscriptClose = "closet";
inline constexpr const char* kRowWords = "words";
// The track each lesson's choice stops: never the track of the lesson's first line.
inline constexpr std::array<const char*, course::kLessonCount> kTrackStoppedByLesson = {
    course::kTrackPaths[1], course::kTrackPaths[1], course::kTrackPaths[1], course::kTrackPaths[1],
    course::kTrackPaths[1], course::kTrackPaths[1], course::kTrackPaths[0], course::kTrackPaths[0],
    course::kTrackPaths[1], course::kTrackPaths[1]};
// The scene of each lesson, a label of course::kScenes.
inline constexpr std::array<const char*, course::kLessonCount> kSceneLabels = {
    "L1", "L2", "L3", "L4", "L5", "L6", "l7", "l8", "l9", "l10"};

inline std::string lessonControlPath(int lesson) {
  return std::string(kLessonMenu) + "/lesson" + std::to_string(lesson);
}

inline std::string transcriptPart(const char* part) {
  return std::string(kTranscriptPanel) + "/" + part;
}
inline std::string transcriptRow(int row) {
  return std::string(kTranscriptPanel) + "/row" + std::to_string(row);
}

inline content::ContentContract contract() {
  content::ContentContract c{"conversation player"};
  content::ClipNeed scenes{course::kScenes};
  for (int k = 1; k <= course::kLessonCount; ++k) {
    c.clips.push_back({lessonControlPath(k)});
    scenes.labels.push_back(kSceneLabels[k - 1]);
  }
  c.clips.push_back(scenes);
  for (const char* part :
       {kTranscriptHeading, kTranscriptScrollUp, kTranscriptScrollDown, kTranscriptClose})
    c.clips.push_back({transcriptPart(part)});
  for (int row = 1; row <= kTranscriptRows; ++row)
    c.clips.push_back({transcriptRow(row) + "/" + kRowWords});
  c.clips.push_back({kTranscriptControl});
  c.clips.push_back({kCarryOnLabel});
  return c;
}

}  // namespace conversation
