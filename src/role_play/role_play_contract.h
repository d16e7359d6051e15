#pragma once

#include "content/content_contract.h"

namespace role_play {

// What the role play needs of the content: its control with a label that names the part taken,
// the card that shows the learner's turn and the turns kept, and on it the control that plays
// the lesson back with the turns in the part's place (a label of two frames) and the marks of
// each turn heard back.

inline constexpr const char* kControl = "takepartb";
inline constexpr const char* kLabel = "takepartb/label";
inline constexpr const char* kCard = "roleplaycard";
inline constexpr const char* kCardTitle = "roleplaycard/title";
inline constexpr const char* kCardLine = "roleplaycard/line";
inline constexpr const char* kCardTurns = "roleplaycard/turns";
inline constexpr const char* kCardHeard = "roleplaycard/heard";
inline constexpr const char* kCardUnclear = "roleplaycard/unclear";
inline constexpr const char* kHearBack = "roleplaycard/hearback";
inline constexpr const char* kHearBackLabel = "roleplaycard/hearback/label";
inline constexpr int kHearBackAtRest = 1;   // "Hear it back"
inline constexpr int kHearBackPlaying = 2;  // "Stop"
// "Say it"'s clock, which plays while a try has the line: the part then steps aside.
inline constexpr const char* kSayItClock = "sayitclock";

inline content::ContentContract contract() {
  content::ContentContract c{"role play"};
  for (const char* clip : {kControl, kLabel, kCard, kCardTitle, kCardLine, kCardTurns, kCardHeard,
                           kCardUnclear, kHearBack, kSayItClock})
    c.clips.push_back({clip});
  c.clips.push_back({kHearBackLabel, 0, {}, kHearBackPlaying});
  return c;
}

}  // namespace role_play
