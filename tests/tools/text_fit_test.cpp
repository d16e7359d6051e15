// The line texts, lesson titles, speakers' names and transcript rows fit their boxes in the
// app's font, wrapped as the app wraps them (at spaces, to the box width).
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "built_content.h"
#include "text_wrap.h"

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }

  using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
  static Font open(const char* file, int size) {
    return Font(TTF_OpenFont((std::string(kFontFolder) + file).c_str(), size), &TTF_CloseFont);
  }
};

TEST_F(TextFit, EveryLineTextWrapsToAtMostFiveLines) {
  const timeline::ClipDef* txtcon = builtCourse().clip("txtcon");
  ASSERT_NE(txtcon, nullptr);
  int most = 0;
  std::string longest;
  for (const timeline::Graphic& g : txtcon->graphics) {
    Font font = open(g.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(g.fontSize));
    ASSERT_TRUE(font) << TTF_GetError();
    int lines = wrappedLines(font.get(), g.text, int(g.box.w));
    EXPECT_LE(lines, 5) << "frame " << g.frames.first << ": " << g.text;
    EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h)) << g.text;
    if (lines > most) most = lines, longest = g.text;
  }
  std::printf("longest line text: %d lines: %s\n", most, longest.c_str());
}

TEST_F(TextFit, LessonTitlesStayInTheBanner) {
  const timeline::ClipDef* titles = builtCourse().clip("lessontitel");
  ASSERT_NE(titles, nullptr);
  for (const timeline::Graphic& g : titles->graphics) {
    if (g.kind != timeline::Graphic::Kind::Text) continue;
    Font font = open(g.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(g.fontSize));
    ASSERT_TRUE(font) << TTF_GetError();
    int lines = wrappedLines(font.get(), g.text, int(g.box.w));
    EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h))
        << g.text << " takes " << lines << " lines";
  }
}

// A display field wraps its text to its box less the padding on either side.
constexpr int kFieldPadding = 4;

TEST_F(TextFit, SpeakersNamesFitTheSpeechPanelOnOneLine) {
  const timeline::ClipDef* field = builtCourse().clip("speakerField");
  ASSERT_TRUE(field && field->textField);
  const timeline::TextFieldDef& def = *field->textField;
  Font font = open(def.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(def.fontSize));
  ASSERT_TRUE(font) << TTF_GetError();
  ASSERT_LE(TTF_FontHeight(font.get()), int(def.box.h));
  int widest = 0;
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    for (const auto& line : lesson["lines"]) {
      std::string name = line["speaker"];
      int w = 0, h = 0;
      TTF_SizeUTF8(font.get(), name.c_str(), &w, &h);
      EXPECT_LE(w, int(def.box.w) - 2 * kFieldPadding) << name;
      widest = std::max(widest, w);
    }
  }
  std::printf("widest speaker's name: %d of %d pixels\n", widest,
              int(def.box.w) - 2 * kFieldPadding);
}

TEST_F(TextFit, TranscriptRowsFitTheirBoxWithTheSpeakersName) {
  const timeline::ClipDef* field = builtCourse().clip("transcriptWords");
  ASSERT_TRUE(field && field->textField);
  const timeline::TextFieldDef& def = *field->textField;
  Font font = open("DejaVuSans.ttf", int(def.fontSize));
  ASSERT_TRUE(font) << TTF_GetError();
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    int first = lesson["firstLine"];
    for (const auto& line : lesson["lines"]) {
      // The longest a row's number can be: two digits.
      std::string row = std::to_string(std::max(10, line["line"].get<int>() - first + 1)) + ".  " +
                        line["speaker"].get<std::string>() + ": " + line["text"].get<std::string>();
      int lines = wrappedLines(font.get(), row, int(def.box.w) - 2 * kFieldPadding);
      EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(def.box.h)) << row;
    }
  }
}

}  // namespace
