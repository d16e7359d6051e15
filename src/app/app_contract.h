#pragma once

#include <array>
#include <string>
#include <utility>

#include "content/content_contract.h"

namespace app {

// What the shell needs of the content: the root's opening frames, on which the main screen's
// controls come into being and are wired, and the panels its controls open.

// Root frames with a wiring cue; the opening rests on the last.
inline constexpr int kWiringFrame = 1;
inline constexpr int kQuizControlFrame = 4;
inline constexpr int kTextSwitchFrame = 12;
inline constexpr int kVocabularyControlFrame = 37;
inline constexpr int kRecordControlFrame = 43;
inline constexpr int kPacingArrowsFrame = 83;
inline constexpr int kOpeningEndFrame = 203;

inline constexpr const char* kAboutPanel = "aboutt";
inline constexpr const char* kAboutClose = "aboutt/exitt3";
inline constexpr int kAboutOpenFrame = 17;
inline constexpr const char* kSettingsTable = "settings";

// Two looping clips the lifecycle handlers stop and play again, when the content has them.
inline constexpr const char* kBackgroundDown = "soundbackground/soundown";
inline constexpr const char* kBackgroundUp = "soundbackground/soundup";

// What folds away on a screen with no room for everything at once: the lesson menu and the
// tips, each behind a control of its own that shows it over the screen on a sheet with a close
// control. Where the arrangement gives that control no room, what it folds simply stands open.
struct Fold {
  const char* opener;
  const char* sheet;
  const char* close;
  std::array<const char*, 3> parts;  // what it shows, clips of the main screen; unused are null
};
inline constexpr Fold kLessonsFold = {"lessonsb", "lessonsheet", "lessonsheet/close", {"lessons"}};
inline constexpr Fold kTipsFold = {
    "tipsb", "tipsheet", "tipsheet/close", {"lessonmovie", "pervl", "nextl"}};
inline constexpr std::array<const Fold*, 2> kFolds = {&kLessonsFold, &kTipsFold};
// The lesson sheet's heading names the lesson in hand.
inline constexpr const char* kLessonSheetHeading = "lessonsheet/heading";

inline constexpr const char* kTextSwitch = "s1a";
inline constexpr const char* kPaceForward = "movieClip_5";
inline constexpr const char* kPaceBack = "movieClip_6";
inline constexpr const char* kVolumeSlider = "volume/sc";

// Marks that show the state on the controls. The looks find each one and skip it when the
// content leaves it out, so they are declared here but kept out of the check at load.
inline constexpr const char* kTextShownMark = "s1a/on";
inline constexpr const char* kTextHiddenMark = "s1a/off";
inline constexpr const char* kSpeakingMark = "playb/speaking";
inline constexpr const char* kHaltedMark = "puseb/halted";
inline constexpr const char* kCountingMark = "clock/counting";
inline constexpr const char* kChosenMark = "chosen";  // inside each colour swatch

inline std::string chosenMarkOf(const char* swatch) {
  return std::string(swatch) + "/" + kChosenMark;
}

inline content::ContentContract contract() {
  content::ContentContract c{"shell", {kSettingsTable}};
  c.clips.push_back({"", 0, {}, kOpeningEndFrame});
  for (const char* control :
       {"a1",        "facebook", "about",   "playb", "stopb",       "puseb",       "nextb",
        "prevb",     "clock",    "pervl",   "nextl", "exitb",       "orangecolor", "witecolor",
        "bluecolor", "color",    "repeatb", "slowb", "lessonmovie", kVolumeSlider})
    c.clips.push_back({control, 0});
  const std::pair<const char*, int> wiredLater[] = {{"quizee", kQuizControlFrame},
                                                    {kTextSwitch, kTextSwitchFrame},
                                                    {"vocabulary", kVocabularyControlFrame},
                                                    {"record", kRecordControlFrame},
                                                    {kPaceForward, kPacingArrowsFrame},
                                                    {kPaceBack, kPacingArrowsFrame},
                                                    {"website", kOpeningEndFrame}};
  for (const auto& [control, frame] : wiredLater)
    c.clips.push_back({control, frame});
  for (const Fold* fold : kFolds) {
    for (const char* clip : {fold->opener, fold->sheet, fold->close})
      c.clips.push_back({clip, 0});
  }
  c.clips.push_back({kLessonSheetHeading, 0});
  c.clips.push_back({kAboutPanel, 0, {}, kAboutOpenFrame});
  c.clips.push_back({kAboutClose, kAboutOpenFrame});
  return c;
}

}  // namespace app
