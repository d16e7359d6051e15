#pragma once

#include <string>

#include "content/content_contract.h"
#include "course/course_contract.h"
#include "vocabulary/section_frames.h"

namespace vocabulary {

// What the vocabulary panel needs of the content: a labelled section per lesson on the frames of
// kSections, and a close control on every open frame.

inline content::ContentContract contract() {
  content::ContentContract c{"vocabulary panel"};
  content::ClipNeed panel{kPanel, 0, {}, kPanelFrames};
  for (int k = 1; k <= static_cast<int>(kSections.size()); ++k) {
    panel.labels.push_back(course::sectionLabel(k));
    c.clips.push_back({std::string(kPanel) + "/exitt", kSections[k - 1].open});
  }
  c.clips.insert(c.clips.begin(), panel);
  return c;
}

}  // namespace vocabulary
