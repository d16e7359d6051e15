#pragma once

#include <array>
#include <string>

#include "content/content_contract.h"
#include "course/line_table.h"
#include "course/track_paths.h"

namespace review_panel {

// What the review panel needs of the content: the main screen's control that opens it and says
// how many items are due, and the panel `reviewp`, which rests closed on frame 1, shows a card
// on frame 2 and the learner's progress on frame 3.

inline constexpr const char* kControl = "reviewb";
inline constexpr const char* kControlWords = "reviewb/words";  // "Review 12"
inline constexpr const char* kPanel = "reviewp";
inline constexpr int kRestFrame = 1;
inline constexpr int kCardFrame = 2;
inline constexpr int kProgressFrame = 3;
inline constexpr const char* kReviewWordsTable = "reviewWords";

// On both open frames.
inline constexpr const char* kClose = "close";
// On the card frame: what the card says and asks, the learner's typing, and the controls.
inline constexpr const char* kHeading = "heading";
inline constexpr const char* kPrompt = "prompt";
inline constexpr const char* kAnswer = "answer";
inline constexpr const char* kTyped = "typed";
inline constexpr const char* kHear = "hear";
inline constexpr const char* kShow = "show";
inline constexpr const char* kPractise = "practise";
inline constexpr const char* kToProgress = "progressb";
// Once the answer shows, under it: a word's meaning and example, and what the typing gave.
inline constexpr const char* kMeaning = "meaning";
inline constexpr const char* kExample = "example";
inline constexpr const char* kVerdict = "verdict";
// The four grades, Again to Easy, each saying under its name when the item would come again.
inline constexpr std::array<const char*, 4> kGrades = {"again", "hard", "good", "easy"};
inline constexpr const char* kGradeWhen = "when";
// On the progress frame: the quiz's line, and a row for each lesson of its title, its lines
// heard, its words reviewed and what is due.
inline constexpr const char* kProgress = "progress";
inline constexpr const char* kToCard = "backb";
inline constexpr std::array<const char*, 4> kRowColumns = {"title", "lines", "words", "due"};

// The voices on the card frame: a lesson's words, each from its label "w<i>", and the three
// tracks' recordings, each line from its segment label.
inline std::string wordVoiceName(int lesson) {
  return "wordvoice" + std::to_string(lesson);
}
inline std::string lineVoiceName(int track) {  // track 1 to 3, as course::kTrackPaths
  return "linevoice" + std::to_string(track);
}

inline std::string panelPart(const std::string& part) {
  return std::string(kPanel) + "/" + part;
}
inline std::string progressRow(int lesson) {
  return "row" + std::to_string(lesson);
}

inline content::ContentContract contract() {
  content::ContentContract c{"review panel", {kReviewWordsTable}};
  c.clips.push_back({kControl, 0});
  c.clips.push_back({kControlWords, 0});
  c.clips.push_back({kPanel, 0, {}, kProgressFrame});
  for (const char* part :
       {kClose, kHeading, kPrompt, kAnswer, kTyped, kHear, kShow, kPractise, kToProgress})
    c.clips.push_back({panelPart(part), kCardFrame});
  for (const char* part : {kMeaning, kExample, kVerdict})
    c.clips.push_back({panelPart(part), kCardFrame});
  for (const char* grade : kGrades) {
    c.clips.push_back({panelPart(grade), kCardFrame});
    c.clips.push_back({panelPart(std::string(grade) + "/" + kGradeWhen), 0});
  }
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
    c.clips.push_back({panelPart(wordVoiceName(lesson)), kCardFrame, {"w1"}});
  for (int track = 1; track <= static_cast<int>(course::kTrackPaths.size()); ++track)
    c.clips.push_back({panelPart(lineVoiceName(track)), kCardFrame});
  for (const char* part : {kClose, kProgress, kToCard})
    c.clips.push_back({panelPart(part), kProgressFrame});
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
    c.clips.push_back({panelPart(progressRow(lesson)), kProgressFrame});
    for (const char* column : kRowColumns)
      c.clips.push_back({panelPart(progressRow(lesson) + "/" + column), 0});
  }
  return c;
}

}  // namespace review_panel
