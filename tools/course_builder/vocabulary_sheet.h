#pragma once

#include <string>
#include <vector>

#include "build_error.h"
#include "clip_writer.h"
#include "vocabulary_source.h"
#include "vocabulary_text.h"

namespace builder {

// A section whose words do not fit the panel: names the lesson and the first word left over.
class SectionDoesNotFit : public BuildError {
 public:
  SectionDoesNotFit(int lesson, const std::string& word, const std::string& why);
  int lesson() const { return lesson_; }
  const std::string& word() const { return word_; }

 private:
  int lesson_;
  std::string word_;
};

// Where the word rows go, in design pixels: two columns side by side, filled top to bottom.
struct RowArea {
  double x = 64, y = 84, w = 1152, h = 688;
};

// The open panel of one section: the sheet (its card and heading) and one clip per word,
// "word1", "word2", ..., each a tap target that shows the word, its part of speech, its meaning
// and the sentence of the lesson it comes from with the word marked.
struct SheetClips {
  ClipFile clips;                               // the sheet and its words
  const timeline::ClipDef* sheet = nullptr;     // "vocSheetN"
  std::vector<const timeline::ClipDef*> words;  // "vocWordN_1", "vocWordN_2", ... in order
};

// Lays the section out, wrapped as the app wraps text at 1280 x 800 and at 1024 x 600; throws
// SectionDoesNotFit when a word or its rows do not fit.
SheetClips layOutSheet(const VocabularySection& section, TextMeasure& measure,
                       const RowArea& area = {});

}  // namespace builder
