#include "vocabulary_sheet.h"

#include <algorithm>
#include <cmath>

namespace builder {

namespace {

// The smallest window the panel is made for, as a factor of the design height.
constexpr double kSmallestScale = 600.0 / 800.0;

constexpr int kWordSize = 19, kKindSize = 14, kMeaningSize = 17, kExampleSize = 15;
constexpr double kColumnGap = 28, kRowGap = 6;
constexpr double kTextLeft = 50, kTextRight = 14, kKindWidth = 104;
constexpr const char* kInk = "#23405a";
constexpr const char* kAccent = "#2f6f9f";
// Dark enough to read on the mark that picks out the word in its sentence.
constexpr const char* kQuiet = "#4a5b6a";

nlohmann::json rect(double x, double y, double w, double h, const char* colour, double radius) {
  return {{"type", "rect"}, {"x", x},          {"y", y},          {"w", w},
          {"h", h},         {"color", colour}, {"radius", radius}};
}

nlohmann::json text(const std::string& s, double x, double y, double w, double h, int size,
                    const char* colour, bool bold, const char* align) {
  return {{"type", "text"}, {"text", s},    {"x", x},          {"y", y},       {"w", w},
          {"h", h},         {"size", size}, {"color", colour}, {"bold", bold}, {"align", align}};
}

// How many lines `s` takes in a box `width` wide, at design size and at the smallest scale;
// the box is made tall enough for either.
int linesAtEveryScale(TextMeasure& m, const std::string& s, int size, bool bold, double width) {
  int atDesign = static_cast<int>(m.wrap(s, size, bold, static_cast<int>(width)).size());
  int small = static_cast<int>(std::lround(size * kSmallestScale));
  int atSmall = static_cast<int>(
      m.wrap(s, small, bold, static_cast<int>(std::lround(width * kSmallestScale))).size());
  return std::max(atDesign, atSmall);
}

struct Row {
  nlohmann::json graphics = nlohmann::json::array();
  double h = 0;
};

Row layOutRow(const VocabularySection& section, const VocabularyWord& word, TextMeasure& m,
              double w) {
  Row row;
  const double textW = w - kTextLeft - kTextRight;
  const double wordW = textW - kKindWidth;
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
  row.h = exampleY + exampleH + 8;

  nlohmann::json& g = row.graphics;
  g.push_back(rect(0, 0, w, row.h, "#f3f7fa", 12));
  g.push_back(rect(0, 10, 4, row.h - 20, "#4f9ac9", 2));
  g.push_back({{"type", "image"},
               {"file", "art/ui/speaker.png"},
               {"x", 14},
               {"y", 9},
               {"w", 26},
               {"h", 26}});
  g.push_back(text(word.word, kTextLeft, 6, wordW, wordH, kWordSize, kInk, true, "left"));
  g.push_back(text(word.partOfSpeech, w - kTextRight - kKindWidth, 6, kKindWidth, wordH, kKindSize,
                   kAccent, false, "right"));
  g.push_back(
      text(word.meaning, kTextLeft, meaningY, textW, meaningH, kMeaningSize, kInk, false, "left"));
  // The mark is laid behind the word by the app, wherever its wrap puts the word at the size
  // it draws.
  nlohmann::json example =
      text(word.example, kTextLeft, exampleY, textW, exampleH, kExampleSize, kQuiet, false, "left");
  example["marks"] = {{{"from", word.markAt},
                       {"to", word.markAt + word.markLength},
                       {"color", "#f2b54470"},
                       {"radius", 5},
                       {"pad", 3}}};
  g.push_back(example);
  return row;
}

}  // namespace

SectionDoesNotFit::SectionDoesNotFit(int lesson, const std::string& word, const std::string& why)
    : BuildError("vocabulary of lesson " + std::to_string(lesson) + ": \"" + word +
                 "\" does not fit the panel (" + why + ")"),
      lesson_(lesson),
      word_(word) {}

SheetClips layOutSheet(const VocabularySection& section, TextMeasure& measure,
                       const RowArea& area) {
  SheetClips out;
  const std::string lesson = std::to_string(section.lesson);
  nlohmann::json graphics = nlohmann::json::array();
  graphics.push_back(rect(40, 16, 1200, 768, "#ffffff", 22));
  graphics.push_back(rect(64, 30, 56, 6, "#4f9ac9", 3));
  graphics.push_back(text("Words of lesson " + lesson + ": " + section.title, 64, 40, 760, 32, 24,
                          kInk, true, "left"));
  graphics.push_back(text("Tap a word to hear it", 830, 40, 290, 32, 16, kQuiet, false, "right"));

  const double columnW = (area.w - kColumnGap) / 2;
  const size_t perColumn = (section.words.size() + 1) / 2;
  nlohmann::json children = nlohmann::json::array();
  double y = area.y;
  for (size_t i = 0; i < section.words.size(); ++i) {
    const size_t column = i / perColumn;
    if (i % perColumn == 0) y = area.y;
    Row row = layOutRow(section, section.words[i], measure, columnW);
    if (y + row.h > area.y + area.h) {
      throw SectionDoesNotFit(section.lesson, section.words[i].word,
                              "its column runs past the bottom of the panel");
    }
    std::string name = "word" + std::to_string(i + 1);
    std::string clip = "vocWord" + lesson + "_" + std::to_string(i + 1);
    children.push_back({{"name", name},
                        {"clip", clip},
                        {"x", area.x + column * (columnW + kColumnGap)},
                        {"y", y}});
    out.words.emplace_back(clip, nlohmann::json{{"frames", 1}, {"graphics", row.graphics}});
    y += row.h + kRowGap;
  }
  out.sheet = {{"frames", 1}, {"graphics", graphics}, {"children", children}};
  return out;
}

}  // namespace builder
