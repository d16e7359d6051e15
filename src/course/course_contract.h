#pragma once

#include <string>

#include "content/content_contract.h"
#include "course/line_table.h"
#include "course/track_paths.h"
#include "timeline/frame_rate.h"

namespace course {

// What the subsystems share of the content. The content builder writes the same names and
// numbers.

inline constexpr int kFramesPerSecond = timeline::kFramesPerSecond;

inline constexpr const char* kScript = "txtcon";      // a frame per line; the line's text
inline constexpr const char* kTitle = "lessontitel";  // a frame per lesson's title
inline constexpr const char* kScenes = "conver1";     // the lessons' scenes, by label
inline constexpr const char* kPoses = "persons";      // the speakers' poses, by label
inline constexpr const char* kPacing = "timerr";      // the pacing selector
inline constexpr const char* kPauseClip = "timerr/delaytime";
inline constexpr const char* kVocabularyPanel = "voc";  // a section per lesson, by label
// The pacing selector's labels, each a pause clip label of the same name.
inline constexpr const char* kPaceLabels[] = {"t1", "t2", "t3", "t4"};
inline constexpr int kScriptRestFrame = 327;  // after the last line, where the script rests
inline constexpr int kTitleRestFrame = 15;    // the title clip's frame past the lessons

// The label of the script's first line of lesson k from 2 to 10, "l2" to "l10"; lesson 1
// starts on frame 1.
inline std::string lessonLabel(int lesson) {
  return "l" + std::to_string(lesson);
}

// The vocabulary panel's section of lesson k: "textls1" to "textls10".
inline std::string sectionLabel(int lesson) {
  return "textls" + std::to_string(lesson);
}

// The script, its tracks with every line's segment, the poses, the title and the pacing.
inline content::ContentContract contract() {
  content::ContentContract c{"course", {"tracks", "lessons", "wordTimes"}};
  content::ClipNeed script{kScript, 0, {}, kScriptRestFrame};
  for (int k = 2; k <= kLessonCount; ++k)
    script.labels.push_back(lessonLabel(k));
  c.clips.push_back(script);
  c.clips.push_back({kTitle, 0, {}, kTitleRestFrame});
  c.clips.push_back({kScenes});
  content::ClipNeed poses{kPoses};
  for (const char* track : kTrackPaths) {
    content::ClipNeed segments{track};
    for (const Line& line : lineTable()) {
      if (line.track == std::string(track)) segments.labels.push_back(line.segmentLabel);
    }
    c.clips.push_back(segments);
  }
  for (const Line& line : lineTable())
    poses.labels.push_back(line.pose);
  c.clips.push_back(poses);
  content::ClipNeed pacing{kPacing}, pause{kPauseClip};
  for (const char* label : kPaceLabels) {
    pacing.labels.push_back(label);
    pause.labels.push_back(label);
  }
  c.clips.push_back(pacing);
  c.clips.push_back(pause);
  return c;
}

}  // namespace course
