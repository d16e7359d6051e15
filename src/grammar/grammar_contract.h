#pragma once

#include <array>
#include <string>

#include "content/content_contract.h"
#include "grammar/narration_table.h"

namespace grammar {

// What the grammar area needs of the content; the content builder makes the slide clips with
// these frame counts.

inline constexpr const char* kArea = "grammar";
inline constexpr const char* kMenu = "grammar/grammer";
inline constexpr const char* kBackdrop = "grammar/grammarbackground";
inline constexpr const char* kExitHolder = "grammar/grammer/exitholder";
inline constexpr const char* kExit = "grammar/grammer/exitholder/exitg";
inline constexpr int kTopicCount = 6;
// Frames of each topic's slide clip: frame 1 the start frame, one frame per slide after it.
inline constexpr std::array<int, kTopicCount> kSlideFrames = {6, 7, 8, 9, 5, 5};
inline constexpr const char* kTabLabels[] = {"g1", "g2", "g3"};  // closed, open, closing
// Each slide clip's start control on frame 1, next control on 2 and previous control on 3.
inline constexpr const char* kStartControl = "startg";
inline constexpr const char* kNextControl = "nextgarmar6";
inline constexpr const char* kPreviousControl = "Prevgarmar6";

// Frames of a tab.
inline constexpr int kTabClosed = 141;   // "g1"
inline constexpr int kTabOpening = 142;  // sends its stage to "g1"
inline constexpr int kTabOpen = 150;     // "g2": its close control is wired
inline constexpr int kTabHeldOpen = 151;
inline constexpr int kTabClosing = 152;  // "g3": sends its stage to "g2"

// The parts of one tab, and the frames on which they are reached.
struct Tab {
  const char* closeControl;  // on kTabOpen
  const char* tabButton;
  const char* innerButton;  // inside the tab button, on its rest frame
  const char* hoverClip;    // inside the tab button
  const char* overLabel;    // of the hover clip
  const char* outLabel;
  int buttonRestFrame;
  int lastClosingFrame;
};

// Tab k is row k - 1; it opens topic 7 - k.
inline constexpr std::array<Tab, kTopicCount> kTabTable = {{
    {"movieClip_13", "but5", "button_1", "b1", "b51", "b52", 28, 161},
    {"movieClip_12", "but4", "button_2", "b4", "b41", "b42", 36, 160},
    {"movieClip_11", "but3", "button_3", "bu3", "b51", "b52", 36, 160},
    {"movieClip_10", "but6", "button_6", "bu6", "b41", "b42", 36, 160},
    {"movieClip_9", "but1", "button_5", "bu1", "b51", "b52", 36, 160},
    {"movieClip_7", "but6", "button_6", "bu6", "b41", "b42", 36, 160},
}};

// Tab k (1 to 6) opens topic 7 - k.
inline std::string tabPath(int k) {
  return std::string(kMenu) + "/movieClip_" + std::to_string(k);
}
inline int topicOfTab(int k) {
  return 7 - k;
}
inline std::string stagePath(int topic) {
  return std::string(kMenu) + "/stageg/stageg" + std::to_string(topic);
}
inline std::string slidesPath(int topic) {
  return stagePath(topic) + "/gramar" + std::to_string(topic);
}
inline std::string narrationPath(const char* name) {
  return std::string(kArea) + "/Gsoundg/" + name;
}
inline const Tab& tab(int k) {
  return kTabTable[k - 1];
}
inline std::string tabPart(int k, const char* part) {
  return tabPath(k) + "/" + part;
}
inline std::string tabButtonPath(int k) {
  return tabPart(k, tab(k).tabButton);
}
inline std::string hoverPath(int k) {
  return tabButtonPath(k) + "/" + tab(k).hoverClip;
}
inline std::string slidePart(int topic, const char* part) {
  return slidesPath(topic) + "/" + part;
}
// The label of the narration's passage that slide f (3 or later) speaks: "l1" for slide 3.
inline std::string passageLabel(int slide) {
  return "l" + std::to_string(slide - 2);
}

inline content::ContentContract contract() {
  content::ContentContract c{"grammar area"};
  c.clips.push_back({kBackdrop});
  c.clips.push_back({kExit});
  for (int k = 1; k <= kTopicCount; ++k) {
    const Tab& t = tab(k);
    c.clips.push_back(
        {tabPath(k), 0, {std::begin(kTabLabels), std::end(kTabLabels)}, t.lastClosingFrame});
    c.clips.push_back({tabPart(k, t.closeControl), kTabOpen});
    c.clips.push_back({tabButtonPath(k), 0, {}, t.buttonRestFrame});
    c.clips.push_back({tabButtonPath(k) + "/" + t.innerButton, t.buttonRestFrame});
    c.clips.push_back({hoverPath(k), 0, {t.overLabel, t.outLabel}});
    c.clips.push_back({slidesPath(k), 0, {}, kSlideFrames[k - 1]});
    c.clips.push_back({slidePart(k, kStartControl), 1});
    c.clips.push_back({slidePart(k, kNextControl), 2});
    c.clips.push_back({slidePart(k, kPreviousControl), 3});
  }
  // Every narration clip runs to its end frame; a spoken one holds a passage for each slide
  // after the first.
  for (const Narration& n : kNarrations) {
    content::ClipNeed narration{narrationPath(n.clip), 0, {}, n.endFrame};
    for (int slide = 3; n.speaks && slide <= kSlideFrames[n.topic - 1]; ++slide)
      narration.labels.push_back(passageLabel(slide));
    c.clips.push_back(narration);
  }
  return c;
}

}  // namespace grammar
