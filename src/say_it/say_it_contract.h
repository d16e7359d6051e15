#pragma once

#include "content/content_contract.h"

namespace say_it {

// What the "Say it" practice needs of the content: its control on the speaker's portrait with a
// label of three frames, the card where a try's words show, and a clock of two frames whose cues
// count the ticks while a try runs.

inline constexpr const char* kControl = "sayitb";
inline constexpr const char* kLabel = "sayitb/label";
inline constexpr int kLabelAtRest = 1;     // "Say it"
inline constexpr int kLabelHearing = 2;    // the model line is heard first
inline constexpr int kLabelRecording = 3;  // the learner speaks; a tap ends the try
inline constexpr const char* kCard = "sayitcard";
inline constexpr const char* kCardTitle = "sayitcard/title";
inline constexpr const char* kCardHeard = "sayitcard/heard";
inline constexpr const char* kCardUnclear = "sayitcard/unclear";
// The try pictured beside the model: two waveforms and two pitch contours on one time axis.
inline constexpr const char* kCardModelWave = "sayitcard/modelwave";
inline constexpr const char* kCardTryWave = "sayitcard/trywave";
inline constexpr const char* kCardModelPitch = "sayitcard/pitch/model";
inline constexpr const char* kCardTryPitch = "sayitcard/pitch/try";
inline constexpr int kPlotColumns = 190;
// A word of the try heard on its own: the word chosen (a tap hears it, the model's and then the
// try's), the controls that choose the word before and after it, and what was heard of it.
inline constexpr const char* kCardWord = "sayitcard/word";
inline constexpr const char* kCardWordLabel = "sayitcard/word/label";
inline constexpr const char* kCardWordBefore = "sayitcard/wordprev";
inline constexpr const char* kCardWordAfter = "sayitcard/wordnext";
inline constexpr const char* kCardWordSaid = "sayitcard/wordsaid";
inline constexpr const char* kClock = "sayitclock";
inline constexpr int kClockFrames = 2;

inline content::ContentContract contract() {
  content::ContentContract c{"say it"};
  c.clips.push_back({kControl});
  c.clips.push_back({kLabel, 0, {}, kLabelRecording});
  c.clips.push_back({kCard});
  for (const char* field :
       {kCardTitle, kCardHeard, kCardUnclear, kCardModelWave, kCardTryWave, kCardModelPitch,
        kCardTryPitch, kCardWord, kCardWordLabel, kCardWordBefore, kCardWordAfter, kCardWordSaid})
    c.clips.push_back({field});
  c.clips.push_back({kClock, 0, {}, kClockFrames});
  return c;
}

}  // namespace say_it
