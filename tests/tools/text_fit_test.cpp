// The line texts and lesson titles fit their boxes in the app's font, wrapped as the app wraps
// them (at spaces, to the box width).
#include <SDL_ttf.h>

#include <memory>
#include <sstream>

#include "built_content.h"
#include "text_wrap.h"

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

class TextFit : public ::testing::Test {
 protected:
  // SDL_ttf has to be running before a font is opened, and each font has to be closed before
  // TTF_Quit. The tests keep their fonts in local variables, so these are gone by the time
  // TearDown runs.
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }

  using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
  // Gives an empty pointer when SDL_ttf can't open the file, so the caller asserts on it before
  // measuring anything.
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
    // A separate limit from the five lines: the height counts the font's line skip, spacing
    // included. With a skip of 30, four lines need a box at least 120 high.
    EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h)) << g.text;
    if (lines > most) most = lines, longest = g.text;
  }
  std::printf("longest line text: %d lines: %s\n", most, longest.c_str());
}

TEST_F(TextFit, LessonTitlesStayInTheBanner) {
  const timeline::ClipDef* titles = builtCourse().clip("lessontitel");
  ASSERT_NE(titles, nullptr);
  for (const timeline::Graphic& g : titles->graphics) {
    // Graphics of other kinds in this clip are passed over, since only text can wrap.
    if (g.kind != timeline::Graphic::Kind::Text) continue;
    Font font = open(g.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(g.fontSize));
    ASSERT_TRUE(font) << TTF_GetError();
    int lines = wrappedLines(font.get(), g.text, int(g.box.w));
    EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h))
        << g.text << " takes " << lines << " lines";
  }
}

}  // namespace
