// Text that the content builder lays out, drawn by the SDL renderer at window sizes other than
// the design's: a vocabulary word's mark covers the word's glyphs as drawn, and a grammar
// example's bold point keeps its blanks on either side. The glyphs are found in the pixels, by
// drawing the text cut short at the word, so that nothing here measures as the renderer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "course_builder/grammar_clips.h"
#include "course_builder/vocabulary_sheet.h"
#include "course_builder/vocabulary_text.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"
#include "temp_content.h"
#include "timeline/stage.h"
#include "vocabulary/vocabulary_fixture.h"

namespace {

using nlohmann::json;
using platform::sdl::OffscreenCanvas;

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu";

struct WindowSize {
  int width, height;
};
constexpr WindowSize kSizes[] = {{1024, 600}, {1280, 800}, {1920, 1080}};

std::string sizeName(const WindowSize& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Where some kind of pixel lies within a band of output rows.
struct Extent {
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  bool found() const { return right >= 0; }
};

bool isInk(SDL_Color c) {
  return (c.r + c.g + c.b) / 3 < 150;
}
// The vocabulary mark's amber over the pale row, wherever no glyph darkens it.
bool isMark(SDL_Color c) {
  return !isInk(c) && c.r - c.b > 40;
}

// Where pixels of a kind lie in a band of rows, counting only those that are not of that kind
// in `without` (the same picture without the text looked for).
template <class Kind>
Extent extentOf(const OffscreenCanvas& c, const SDL_Rect& band, Kind kind, int fromColumn = 0,
                const OffscreenCanvas* without = nullptr) {
  Extent e;
  for (int y = std::max(band.y, 0); y < std::min(band.y + band.h, c.surface().h); ++y) {
    for (int x = std::max({band.x, fromColumn, 0}); x < std::min(band.x + band.w, c.surface().w);
         ++x) {
      if (!kind(c.pixel(x, y)) || (without && kind(without->pixel(x, y)))) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

// Clips of the builder's making, placed on a white stage at (`x`, `y`) and drawn at a size.
class BuiltClipDrawing {
 public:
  BuiltClipDrawing() : libraries_(SDL_INIT_VIDEO) {
    content_.write("art/ui/speaker.png", TempContent::tinyPng());
  }

  std::unique_ptr<OffscreenCanvas> draw(json clips, const std::string& clip, double x, double y,
                                        const WindowSize& size, int frame = 1) {
    clips["root"] = {{"frames", 1},
                     {"children",
                      {{{"name", "bg"}, {"clip", "whiteStage"}},
                       {{"name", "shown"}, {"clip", clip}, {"x", x}, {"y", y}}}}};
    clips["whiteStage"] = {
        {"frames", 1},
        {"graphics",
         {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1280}, {"h", 800}, {"color", "#ffffff"}}}}};
    course_ = content_.course(json{{"clips", clips}}.dump());
    stage_ = std::make_unique<timeline::Stage>(*course_->root);
    stage_->start();
    stage_->find("shown")->gotoAndStop(frame);
    auto canvas = std::make_unique<OffscreenCanvas>(size.width, size.height);
    platform::sdl::StageRenderer renderer(canvas->renderer(), content_.dir(), kFontFolder, 1280,
                                          800);
    renderer.draw(*stage_, {});
    canvas->flush();
    return canvas;
  }

  // The output rows and columns of a design box.
  static SDL_Rect band(const WindowSize& size, double x, double y, double w, double h) {
    double sx = size.width / 1280.0, sy = size.height / 800.0;
    int left = static_cast<int>(x * sx), top = static_cast<int>(y * sy);
    return {left, top, static_cast<int>((x + w) * sx) - left + 1,
            static_cast<int>((y + h) * sy) - top + 1};
  }

 private:
  TempContent content_;
  platform::sdl::SdlLibraries libraries_;
  std::unique_ptr<content::CourseContent> course_;
  std::unique_ptr<timeline::Stage> stage_;
};

class DrawnText : public ::testing::TestWithParam<WindowSize> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  BuiltClipDrawing drawing_;
};

// A word row of the fixture section with its example cut to `text` (none when empty), no mark
// on it.
json rowShowing(json row, const std::string& example, const std::string& text) {
  json& graphics = row["graphics"];
  for (auto g = graphics.begin(); g != graphics.end(); ++g) {
    if (g->value("text", "") != example) continue;
    if (text.empty()) {
      graphics.erase(g);
      break;
    }
    (*g)["text"] = text;
    g->erase("marks");
  }
  return row;
}

const json* exampleGraphic(const json& row, const std::string& example) {
  for (const json& g : row["graphics"]) {
    if (g.value("text", "") == example) return &g;
  }
  return nullptr;
}

// At each size, the mark of every word covers the word's glyphs from first to last, and no
// more than a sliver of its neighbours: the glyph before, the one after (a comma, a full stop),
// nor the line above or below.
TEST_P(DrawnText, AWordsMarkCoversTheWordAsDrawn) {
  const WindowSize size = GetParam();
  builder::TextMeasure measure(kFontFolder);
  builder::VocabularySection section =
      builder::parseVocabulary("vocabulary/lesson01.txt", kFixtureWords, fixtureLesson());
  builder::SheetClips sheet = builder::layOutSheet(section, measure);
  constexpr double kRowX = 100, kRowY = 100;
  for (std::size_t i = 0; i < section.words.size(); ++i) {
    const builder::VocabularyWord& word = section.words[i];
    const json row = builder::clipJson(*sheet.words[i]);
    const json* example = exampleGraphic(row, word.example);
    ASSERT_NE(example, nullptr) << word.word;
    SDL_Rect line = BuiltClipDrawing::band(size, kRowX + double((*example)["x"]),
                                           kRowY + double((*example)["y"]), double((*example)["w"]),
                                           double((*example)["h"]));
    auto drawnWith = [&](const std::string& text) {
      json clips = {{"row", rowShowing(row, word.example, text)}};
      return drawing_.draw(clips, "row", kRowX, kRowY, size);
    };
    // The row's other lines reach into the example's box: only the example's own ink counts.
    // Where the word lies is found by drawing the example cut short after it, and before it;
    // since a shorter text may be stretched a column differently, the glyphs themselves are
    // then taken from the whole example: the runs of inked columns the cut ones fall on.
    auto rest = drawnWith("");
    auto inkOf = [&](const OffscreenCanvas& drawn, int fromColumn) {
      return extentOf(drawn, line, isInk, fromColumn, rest.get());
    };
    const std::size_t wordEnd = word.markAt + word.markLength;
    Extent before = inkOf(*drawnWith(word.example.substr(0, word.markAt)), 0);
    Extent cut = inkOf(*drawnWith(word.example.substr(0, wordEnd)), before.right + 2);
    ASSERT_TRUE(cut.found()) << word.word;
    auto whole = drawnWith(word.example);
    std::vector<std::pair<int, int>> runs;  // inked columns of the whole example
    for (int x = line.x; x < line.x + line.w; ++x) {
      if (!extentOf(*whole, SDL_Rect{x, line.y, 1, line.h}, isInk, 0, rest.get()).found()) continue;
      if (!runs.empty() && runs.back().second == x - 1) {
        runs.back().second = x;
      } else {
        runs.emplace_back(x, x);
      }
    }
    Extent glyphs, previous, next;
    for (auto [from, to] : runs) {
      if (to < cut.left - 1) {
        previous.right = to;
      } else if (from <= cut.right + 1) {
        glyphs.left = std::min(glyphs.left, from);
        glyphs.right = std::max(glyphs.right, to);
      } else if (!next.found()) {
        next.left = from;
        next.right = to;
      }
    }
    Extent rows =
        extentOf(*whole, SDL_Rect{glyphs.left, line.y, glyphs.right - glyphs.left + 1, line.h},
                 isInk, 0, rest.get());
    glyphs.top = rows.top;
    glyphs.bottom = rows.bottom;

    auto marked = drawing_.draw({{"row", row}}, "row", kRowX, kRowY, size);
    Extent mark = extentOf(*marked, line, isMark);
    ASSERT_TRUE(mark.found()) << word.word << " has no mark at " << sizeName(size);
    SCOPED_TRACE(word.word + " at " + sizeName(size) + ": glyphs " + std::to_string(glyphs.left) +
                 " to " + std::to_string(glyphs.right) + ", mark " + std::to_string(mark.left) +
                 " to " + std::to_string(mark.right) + ", next glyph from " +
                 std::to_string(next.left));
    EXPECT_LE(mark.left, glyphs.left);
    EXPECT_GE(mark.right, glyphs.right);
    if (previous.found()) {
      EXPECT_GT(mark.left, previous.right);
    }
    if (next.found()) {
      EXPECT_LE(mark.right, next.left);
    }
    EXPECT_LE(mark.top, glyphs.top);
    EXPECT_GE(mark.bottom, glyphs.bottom);
  }
}

// The runs of blank columns between inked ones, widest first.
std::vector<int> blanksBetweenInk(const OffscreenCanvas& c, const SDL_Rect& band) {
  std::vector<int> blanks;
  int run = -1;  // blank columns since the last ink; -1 before any
  for (int x = band.x; x < band.x + band.w; ++x) {
    if (extentOf(c, SDL_Rect{x, band.y, 1, band.h}, isInk).found()) {
      if (run > 0) blanks.push_back(run);
      run = 0;
    } else if (run >= 0) {
      ++run;
    }
  }
  std::sort(blanks.rbegin(), blanks.rend());
  return blanks;
}

// At each size, every blank of a grammar example shows, those beside its bold point as wide as
// those between the words of one style: no "What timedoes".
TEST_P(DrawnText, AnExamplesPointKeepsTheBlanksBesideIt) {
  const WindowSize size = GetParam();
  builder::TextMeasure measure(kFontFolder);
  builder::GrammarTopic topic;
  topic.number = 1;
  topic.title = "Question words";
  topic.invitation = "Listen.";
  const std::vector<std::string> examples = {"*What time* does it finish?", "Where *is* the lift?",
                                             "It's *quiet* and green."};
  topic.slides.push_back({"When", "Use when.", examples, {{"When."}}});
  topic.slides.push_back({"Then", "And then.", {"*Then*.", "*So*."}, {{"Then."}}});
  json clips = builder::grammarClips({topic}, {}, [&](const std::string& text, int px, bool bold) {
    return text.empty() ? 0 : measure.width(text, px, bold);
  })["clips"];
  auto slide = drawing_.draw(clips, "grammarSlides1", 0, 0, size, 2);
  for (std::size_t row = 0; row < examples.size(); ++row) {
    std::string plain;
    for (char ch : examples[row])
      if (ch != '*') plain += ch;
    const auto words = static_cast<std::size_t>(std::count(plain.begin(), plain.end(), ' ')) + 1;
    // The example rows of the slide, 58 design pixels high every 68 from 244.
    SDL_Rect line = BuiltClipDrawing::band(size, 70, 244 + 68.0 * row, 826, 58);
    // The blanks between words are the widest; those between letters are far narrower.
    std::vector<int> blanks = blanksBetweenInk(*slide, line);
    ASSERT_GE(blanks.size(), words) << plain;
    const int widest = blanks.front(), narrowest = blanks[words - 2], letters = blanks[words - 1];
    SCOPED_TRACE(plain + " at " + sizeName(size) + ": blanks " + ::testing::PrintToString(blanks));
    EXPECT_GE(narrowest * 2, letters * 3) << "a blank between words is lost";
    EXPECT_GE(narrowest * 3, widest * 2) << "the blanks between words differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawnText, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return sizeName(p.param); });

}  // namespace
