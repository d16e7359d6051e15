// The swatches on the line text as it is drawn: the real course on the headless platform, drawn
// by the SDL renderer on the dummy video driver, counted at the text's full colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "course_run.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"

namespace {

struct Rgb {
  int r, g, b;
};

struct SwatchCase {
  const char* name;
  const char* clicks;  // swatches, in order
  Rgb full;            // what the text's own white becomes
};

class TextColour : public ::testing::TestWithParam<SwatchCase> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // Pixels of the line text's box that have exactly `colour`.
  int pixelsOf(Rgb colour) {
    platform::sdl::OffscreenCanvas canvas(1280, 800);
    const content::CourseContent& content = run_.content();
    platform::sdl::StageRenderer renderer(canvas.renderer(), content.folder,
                                          content.folder / "fonts", 1280, 800);
    renderer.draw(run_.stage(), {});
    canvas.flush();
    timeline::Rect box = run_.stage().bounds(run_.stage().at("txtcon"));
    int count = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
        SDL_Color p = canvas.pixel(x, y);
        count += p.r == colour.r && p.g == colour.g && p.b == colour.b;
      }
    }
    return count;
  }

  platform::sdl::SdlLibraries libraries_{SDL_INIT_VIDEO};
  CourseRun run_;
};

TEST_P(TextColour, TheLineTextTakesTheLastSwatchClicked) {
  constexpr Rgb kWhite{255, 255, 255};
  run_.run("tick 202\nclick lessons/lesson1\n");
  int untinted = pixelsOf(kWhite);
  ASSERT_GT(untinted, 200) << "the first line's white text is drawn";
  run_.run(std::string("click color\n") + GetParam().clicks);
  // Every fully white pixel of the text becomes the swatch's colour, and no white is left.
  EXPECT_EQ(pixelsOf(GetParam().full), untinted);
  Rgb full = GetParam().full;
  if (full.r != 255 || full.g != 255 || full.b != 255) {
    EXPECT_EQ(pixelsOf(kWhite), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Swatches, TextColour,
    ::testing::Values(
        SwatchCase{"Orange", "click orangecolor\n", {254, 122, 21}},
        SwatchCase{"Blue", "click bluecolor\n", {51, 153, 255}},
        SwatchCase{"White", "click witecolor\n", {255, 255, 255}},
        // A tint replaces the one before: white works on the text's own colour.
        SwatchCase{"OrangeThenWhite", "click orangecolor\nclick witecolor\n", {255, 255, 255}},
        SwatchCase{"WhiteThenBlue", "click witecolor\nclick bluecolor\n", {51, 153, 255}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
