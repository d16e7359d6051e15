#pragma once

#include <array>
#include <string>

#include "content/content_contract.h"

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

inline content::ContentContract contract() {
  content::ContentContract c{"grammar area"};
  c.clips.push_back({kBackdrop});
  c.clips.push_back({kExit});
  for (int k = 1; k <= kTopicCount; ++k) {
    c.clips.push_back({tabPath(k), 0, {std::begin(kTabLabels), std::end(kTabLabels)}});
    const std::string slides = slidesPath(k);
    c.clips.push_back({slides, 0, {}, kSlideFrames[k - 1]});
    c.clips.push_back({slides + "/startg", 1});
    c.clips.push_back({slides + "/nextgarmar6", 2});
    c.clips.push_back({slides + "/Prevgarmar6", 3});
  }
  return c;
}

}  // namespace grammar
