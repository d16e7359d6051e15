#pragma once

#include <string>

#include "content/content_contract.h"

namespace recorder {

// What the voice recorder needs of the content: the panel `Recordd`, closed on frame 1, opening
// on 2 to 17, open on 18 with its controls, closing from 19 round to 1.

inline constexpr const char* kPanel = "Recordd";
inline constexpr int kFirstOpeningFrame = 2;
inline constexpr int kOpenFrame = 18;
inline constexpr int kFirstClosingFrame = 19;
inline constexpr const char* kClose = "exitt2";
inline constexpr const char* kPanelParts[] = {kClose,     "rec_btn",  "rec_lab",   "rec_mesg",
                                              "play_btn", "play_lab", "play_mesg", "mic_none"};

// Why there is no microphone: asked for and not yet allowed, or none at all.
inline constexpr const char* kNoMicrophoneReason = "mic_none/why";

inline std::string panelPart(const std::string& name) {
  return std::string(kPanel) + "/" + name;
}

inline content::ContentContract contract() {
  content::ContentContract c{"voice recorder"};
  c.clips.push_back({kPanel, 0, {}, kFirstClosingFrame});
  for (const char* part : kPanelParts)
    c.clips.push_back({panelPart(part), kOpenFrame});
  c.clips.push_back({panelPart(kNoMicrophoneReason)});
  return c;
}

}  // namespace recorder
