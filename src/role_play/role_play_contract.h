#pragma once

#include "content/content_contract.h"

namespace role_play {

// What the role play needs of the content: its control with a label that names the part taken,
// and the card that shows the learner's turn and the turns kept.

inline constexpr const char* kControl = "takepartb";
inline constexpr const char* kLabel = "takepartb/label";
inline constexpr const char* kCard = "roleplaycard";
inline constexpr const char* kCardTitle = "roleplaycard/title";
inline constexpr const char* kCardLine = "roleplaycard/line";
inline constexpr const char* kCardTurns = "roleplaycard/turns";

inline content::ContentContract contract() {
  content::ContentContract c{"role play"};
  for (const char* clip : {kControl, kLabel, kCard, kCardTitle, kCardLine, kCardTurns})
    c.clips.push_back({clip});
  return c;
}

}  // namespace role_play
