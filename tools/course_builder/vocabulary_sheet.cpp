/*
 * Turns one section into a sheet clip with a heading and one clip per word, stacked in two
 * columns. Each row is measured before it is drawn, because its height depends on how its meaning
 * and example wrap. The same measured heights then move the next row down and decide whether the
 * column still fits. A word too wide for its row, or a row past the bottom, throws
 * SectionDoesNotFit, so no partial sheet is returned.
 */
#include "vocabulary_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace builder {

using timeline::ClipDef;
using timeline::Colour;
using timeline::Graphic;

namespace {

// The smallest window the panel is made for, as a factor of the design height.
constexpr double kSmallestScale = 600.0 / 800.0;

constexpr int kWordSize = 19, kKindSize = 14, kMeaningSize = 17, kExampleSize = 15;
constexpr double kColumnGap = 28, kRowGap = 6;
// With the default area a row is 562 wide, which leaves 562 - 50 - 14 = 498 for text. The part of
// speech takes 104 of that on the first line, so the word itself has 394.
constexpr double kTextLeft = 50, kTextRight = 14, kKindWidth = 104;
constexpr Colour kInk = colour("#23405a");
constexpr Colour kAccent = colour("#2f6f9f");
constexpr Colour kStripe = colour("#4f9ac9");
// Dark enough to read on the mark that picks out the word in its sentence.
constexpr Colour kQuiet = colour("#4a5b6a");
constexpr Graphic::Align kLeft = Graphic::Align::Left;
constexpr Graphic::Align kRight = Graphic::Align::Right;

Graphic rect(double x, double y, double w, double h, Colour fill, double radius) {
  return rectGraphic({x, y, w, h}, fill, radius);
}

Graphic text(const std::string& s, double x, double y, double w, double h, int size, Colour ink,
             bool bold, Graphic::Align align) {
  return textGraphic({x, y, w, h}, s, size, ink, bold, align);
}

// How many lines `s` takes in a box `width` wide, at design size and at the smallest scale;
// the box is made tall enough for either.
int linesAtEveryScale(TextMeasure& m, const std::string& s, int size, bool bold, double width) {
  int atDesign = static_cast<int>(m.wrap(s, size, bold, static_cast<int>(width)).size());
  // Font sizes are whole pixels, so text does not shrink exactly with its box. Size 17 becomes 13
  // (from 12.75) while a width of 498 becomes 374, so the text is relatively wider and may need
  // one line more than at design size. That is why both scales are wrapped and the larger count is
  // kept.
  int small = static_cast<int>(std::lround(size * kSmallestScale));
  int atSmall = static_cast<int>(
      m.wrap(s, small, bold, static_cast<int>(std::lround(width * kSmallestScale))).size());
  return std::max(atDesign, atSmall);
}

// One word's graphics, placed relative to the row's own top left corner, and the height the sheet
// needs to stack the next row below it.
struct Row {
  std::vector<Graphic> graphics;
  double h = 0;
};

Row layOutRow(const VocabularySection& section, const VocabularyWord& word, TextMeasure& m,
              double w) {
  Row row;
  const double textW = w - kTextLeft - kTextRight;
  const double wordW = textW - kKindWidth;
  // The word is drawn on a single line and its box is one line high, so it is checked for width
  // here instead of being wrapped. A word exactly as wide as its space passes.
  if (m.width(word.word, kWordSize, true) > wordW) {
    throw SectionDoesNotFit(section.lesson, word.word, "the word is wider than its row");
  }
  const double wordH = m.lineSkip(kWordSize, true);
  const double meaningY = 6 + wordH;
  const double meaningH = linesAtEveryScale(m, word.meaning, kMeaningSize, false, textW) *
                          m.lineSkip(kMeaningSize, false);
  const double exampleY = meaningY + meaningH + 2;
  const int exampleSkip = m.lineSkip(kExampleSize, false);
  const int exampleLines = linesAtEveryScale(m, word.example, kExampleSize, false, textW);
  const double exampleH = exampleLines * exampleSkip;
  // For line skips of 23, 20 and 18, a one-line meaning and a two-line example, the meaning starts
  // at 29, the example at 51, and the row is 51 + 36 + 8 = 95 high.
  row.h = exampleY + exampleH + 8;

  std::vector<Graphic>& g = row.graphics;
  g.push_back(rect(0, 0, w, row.h, colour("#f3f7fa"), 12));
  g.push_back(rect(0, 10, 4, row.h - 20, kStripe, 2));
  g.push_back(imageGraphic({14, 9, 26, 26}, "art/ui/speaker.png"));
  g.push_back(text(word.word, kTextLeft, 6, wordW, wordH, kWordSize, kInk, true, kLeft));
  g.push_back(text(word.partOfSpeech, w - kTextRight - kKindWidth, 6, kKindWidth, wordH, kKindSize,
                   kAccent, false, kRight));
  g.push_back(
      text(word.meaning, kTextLeft, meaningY, textW, meaningH, kMeaningSize, kInk, false, kLeft));
  // The mark is laid behind the word by the app, wherever its wrap puts the word at the size
  // it draws.
  Graphic example =
      text(word.example, kTextLeft, exampleY, textW, exampleH, kExampleSize, kQuiet, false, kLeft);
  // The mark is a begin and end position in bytes of the example, not characters: a word at 4 with
  // length 5 gives 4 and 9.
  example.marks.push_back({word.markAt, word.markAt + word.markLength, colour("#f2b54470"), 5, 3});
  g.push_back(example);
  return row;
}

}  // namespace

// The full message goes to BuildError, so a handler that knows only the base class still reports
// lesson, word and reason. The lesson and word are also kept apart for the accessors.
SectionDoesNotFit::SectionDoesNotFit(int lesson, const std::string& word, const std::string& why)
    : BuildError("vocabulary of lesson " + std::to_string(lesson) + ": \"" + word +
                 "\" does not fit the panel (" + why + ")"),
      lesson_(lesson),
      word_(word) {}

SheetClips layOutSheet(const VocabularySection& section, TextMeasure& measure,
                       const RowArea& area) {
  SheetClips out;
  const std::string lesson = std::to_string(section.lesson);
  ClipDef& sheet = out.clips.add("vocSheet" + lesson);
  // This pointer, the `sheet` reference and those in out.words all point into out.clips. They rely
  // on add() leaving earlier clips where they are, since `sheet` is still written to after each
  // word is added.
  out.sheet = &sheet;
  std::vector<Graphic>& graphics = sheet.graphics;
  graphics.push_back(rect(40, 16, 1200, 768, colour("#ffffff"), 22));
  graphics.push_back(rect(64, 30, 56, 6, kStripe, 3));
  graphics.push_back(text("Words of lesson " + lesson + ": " + section.title, 64, 40, 760, 32, 24,
                          kInk, true, kLeft));
  graphics.push_back(text("Tap a word to hear it", 830, 40, 290, 32, 16, kQuiet, false, kRight));

  const double columnW = (area.w - kColumnGap) / 2;
  // Rounds up, so an odd word goes to the left column: 7 words split into 4 and 3, and indices 4
  // to 6 give column 1. With no words this is 0, but the loop that divides by it does not run.
  const size_t perColumn = (section.words.size() + 1) / 2;
  double y = area.y;
  for (size_t i = 0; i < section.words.size(); ++i) {
    const size_t column = i / perColumn;
    if (i % perColumn == 0) y = area.y;
    Row row = layOutRow(section, section.words[i], measure, columnW);
    // The limit is tested against the row alone, without the gap that would follow it, so a last
    // row ending exactly at the area's bottom (84 + 688 = 772 by default) fits.
    if (y + row.h > area.y + area.h) {
      throw SectionDoesNotFit(section.lesson, section.words[i].word,
                              "its column runs past the bottom of the panel");
    }
    ClipDef& word = out.clips.add("vocWord" + lesson + "_" + std::to_string(i + 1));
    // Only the graphics are moved out; row.h is still needed below to advance y.
    word.graphics = std::move(row.graphics);
    out.words.push_back(&word);
    sheet.placements.push_back(placed("word" + std::to_string(i + 1), word, 1, 1,
                                      area.x + column * (columnW + kColumnGap), y));
    y += row.h + kRowGap;
  }
  return out;
}

}  // namespace builder
