#pragma once

#include <string>

#include "content/content_contract.h"
#include "course/course_contract.h"
#include "vocabulary/section_frames.h"

namespace vocabulary {

// What the vocabulary panel needs of the content: a labelled section per lesson on the frames of
// kSections, and on every open frame a close control, the section's sheet of words, its voice
// and the two controls that turn the sheet's pages (shown only where its words take more than
// one page).

inline constexpr const char* kClose = "exitt";
inline constexpr const char* kMoreWords = "morewords";
inline constexpr const char* kPreviousWords = "previouswords";
// The sheet's words are its children "word1", "word2", ... in the order they are shown; the
// voice speaks word i from its label "w<i>".
inline constexpr const char* kSheet = "sheet";
inline constexpr const char* kVoice = "voice";

inline std::string panelPart(const char* part) {
  return std::string(kPanel) + "/" + part;
}
inline std::string wordName(int word) {
  return "word" + std::to_string(word);
}
inline std::string wordLabel(int word) {
  return "w" + std::to_string(word);
}

inline content::ContentContract contract() {
  content::ContentContract c{"vocabulary panel"};
  content::ClipNeed panel{kPanel, 0, {}, kPanelFrames};
  for (int k = 1; k <= static_cast<int>(kSections.size()); ++k) {
    const int open = kSections[k - 1].open;
    panel.labels.push_back(course::sectionLabel(k));
    c.clips.push_back({panelPart(kClose), open});
    c.clips.push_back({panelPart(kSheet), open});
    c.clips.push_back({panelPart(kVoice), open, {wordLabel(1)}});
    c.clips.push_back({panelPart(kMoreWords), open});
    c.clips.push_back({panelPart(kPreviousWords), open});
  }
  // Every sheet has a first word at least, and every voice speaks it.
  c.clips.push_back({panelPart(kSheet) + "/" + wordName(1)});
  c.clips.insert(c.clips.begin(), panel);
  return c;
}

}  // namespace vocabulary
