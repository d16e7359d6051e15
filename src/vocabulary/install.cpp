// The vocabulary panel: ten sections on one timeline, each opened and closed by playing `voc`
// on, and each word of an open section spoken when the learner taps it. Where the screen has no
// room for all of a section's words at once, they stand on pages that two controls turn.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "course/shared_steps.h"
#include "vocabulary/section_frames.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_contract.h"
#include "vocabulary/word_pages.h"

namespace vocabulary {

namespace {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

void onClose(course::Course& c, const PointerEvent&, int) {
  course::silenceTheExtraVoices(c);
  c.stage.at(kPanel).play();
}

// The open section's voice holds every word's speech from its label to the frame on which it
// stops by itself. A second tap starts the word again.
void onWord(course::Course& c, const PointerEvent&, int word) {
  c.stage.at(panelPart(kVoice)).gotoAndPlay(wordLabel(word));
}

// The voice lives on the open frames only; elsewhere there is no word to silence.
void silenceTheWord(course::Course& c, int) {
  if (Clip* voice = c.stage.find(panelPart(kVoice))) voice->stop();
}

void wireTheCloseControl(course::Course& c) {
  Clip& exitt = c.stage.at(panelPart(kClose));
  exitt.setHandCursor(true);
  course::playOnUnderThePointer(exitt, c, PointerEventType::MouseOut);
  exitt.on(PointerEventType::Click, PointerHandler(&onClose, c));
}

std::vector<Clip*> wordsOfTheSheet(course::Course& c) {
  std::vector<Clip*> words;
  Clip* sheet = c.stage.find(panelPart(kSheet));
  if (!sheet) return words;
  for (int i = 1;; ++i) {
    Clip* word = sheet->child(wordName(i));
    if (!word) break;
    words.push_back(word);
  }
  return words;
}

std::vector<int> pagesOf(course::Course& c, const std::vector<Clip*>& words) {
  std::vector<timeline::Rect> boxes;
  for (Clip* word : words)
    boxes.push_back(c.stage.bounds(*word));
  return pageOfEachWord(boxes);
}

// Shows the words of one page and the page controls that lead somewhere from it.
void showPage(course::Course& c, int page) {
  const std::vector<Clip*> words = wordsOfTheSheet(c);
  const std::vector<int> pages = pagesOf(c, words);
  const int last = pages.empty() ? 0 : pages.back();
  page = std::clamp(page, 0, last);
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i]->setVisible(pages[i] == page);
  if (Clip* more = c.stage.find(panelPart(kMoreWords))) more->setVisible(page < last);
  if (Clip* previous = c.stage.find(panelPart(kPreviousWords))) previous->setVisible(page > 0);
}

// The page shown is the one of the first word that shows.
void onTurnThePage(course::Course& c, const PointerEvent&, int direction) {
  const std::vector<Clip*> words = wordsOfTheSheet(c);
  const std::vector<int> pages = pagesOf(c, words);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!words[i]->visible()) continue;
    showPage(c, pages[i] + direction);
    return;
  }
}

void wireThePageControls(course::Course& c) {
  const std::pair<const char*, int> controls[] = {{kMoreWords, 1}, {kPreviousWords, -1}};
  for (const auto& [name, direction] : controls) {
    Clip* control = c.stage.find(panelPart(name));
    if (!control) continue;
    control->setHandCursor(true);
    control->on(PointerEventType::Click, PointerHandler(&onTurnThePage, c, direction));
  }
}

void wireTheWords(course::Course& c) {
  const std::vector<Clip*> words = wordsOfTheSheet(c);
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i]->setHandCursor(true);
    words[i]->on(PointerEventType::Click, PointerHandler(&onWord, c, static_cast<int>(i) + 1));
  }
  wireThePageControls(c);
  showPage(c, 0);
}

void openFrame(course::Course& c, Clip& panel, const SectionFrames& section) {
  if (section.wireBeforeStop) {
    wireTheCloseControl(c);
    panel.stop();
  } else {
    panel.stop();
    wireTheCloseControl(c);
  }
  wireTheWords(c);
}

void returnFrame(Clip& panel, int sectionNumber, const SectionFrames& section) {
  panel.gotoAndStop(course::sectionLabel(sectionNumber));
  if (section.stopsAgain) panel.stop();
}

}  // namespace

void install(course::Course& course) {
  // A word falls silent with whatever silences the voices beside the tracks: stop, pause, the
  // panel openers and the close controls among them.
  course.extraVoices.add(course::ExtraVoices::Silencer(&silenceTheWord, course));
  auto& cues = course.stage.cues();
  for (int k = 1; k <= static_cast<int>(kSections.size()); ++k) {
    const SectionFrames& section = kSections[k - 1];
    if (section.restStops) cues.add(kPanel, section.rest, [](Clip& self) { self.stop(); });
    cues.add(kPanel, section.open,
             [&course, &section](Clip& self) { openFrame(course, self, section); });
    cues.add(kPanel, section.back, [k, &section](Clip& self) { returnFrame(self, k, section); });
  }
  cues.add(kPanel, kPanelFrames, [](Clip& self) { self.stop(); });
  // Each opening makes the sheet anew with every word on it: only the first page comes in. The
  // sheet has one frame, so it stands still and shows that page until a control turns it.
  cues.addStop(panelPart(kSheet), 1, [&course](Clip&) { showPage(course, 0); });
}

}  // namespace vocabulary
