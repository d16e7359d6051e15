// The vocabulary panel: ten sections on one timeline, each opened and closed by playing `voc`
// on, and each word of an open section spoken when the learner taps it.
#include <array>
#include <string>

#include "course/shared_steps.h"
#include "vocabulary/section_frames.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_contract.h"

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

void wireTheWords(course::Course& c) {
  Clip* sheet = c.stage.find(panelPart(kSheet));
  if (!sheet) return;
  for (int i = 1;; ++i) {
    Clip* word = sheet->child(wordName(i));
    if (!word) break;
    word->setHandCursor(true);
    word->on(PointerEventType::Click, PointerHandler(&onWord, c, i));
  }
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
}

}  // namespace vocabulary
