#pragma once

#include <string>

#include "grammar/narration_table.h"
#include "timeline/stage.h"

namespace grammar {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// Every cue and handler of the grammar area reaches its clips by these paths from the root.

inline constexpr const char* kArea = "grammar";
inline constexpr const char* kMenu = "grammar/grammer";
inline constexpr const char* kBackdrop = "grammar/grammarbackground";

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

// All eight narration clips to frame 1, stopped: every one falls silent.
inline void resetAllNarration(timeline::Stage& stage) {
  for (const Narration& n : kNarrations)
    stage.at(narrationPath(n.clip)).gotoAndStop(1);
}

}  // namespace grammar
