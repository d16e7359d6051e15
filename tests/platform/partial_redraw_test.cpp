// Drawing only what changed: which rectangles a change needs, and, over the real course, that a
// frame drawn in parts on the last one is the frame drawn whole, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "course_run.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"

namespace {

using platform::sdl::changedAreas;
using platform::sdl::PieceExtent;

// Checks the choice of areas to redraw on small hand-made lists, then the drawing itself by
// running one course through two renderers. Each table case gives changedAreas a before and an
// after list of pieces, a number with a rectangle, and names the rectangles wanted back. The
// second test has one canvas patched by drawChanges and another redrawn in full by draw, both from
// the same stage, and compares their pixels after each step. The patched canvas carries its
// contents from frame to frame, so an area missed once stays wrong until something covers it.
struct DamageCase {
  const char* name;
  std::vector<PieceExtent> before, after;
  std::vector<SDL_Rect> want;
};

// Piece 1 of both lists in every case. It lies under all the others and does not change, so a
// change above it must yield the small rectangle of that change and not the whole 100 x 100.
const SDL_Rect kBackground{0, 0, 100, 100};

class FrameDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Compared index by index, so the order of the areas counts too: for a moved piece its new place
// comes before its old one.
TEST_P(FrameDamageTest, RedrawsWhatCameWentMovedOrChangedPlace) {
  const DamageCase& c = GetParam();
  std::vector<SDL_Rect> got = changedAreas(c.before, c.after);
  // Stops here when the counts differ, since the loop indexes want by the size of got.
  ASSERT_EQ(got.size(), c.want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(SDL_RectEquals(&got[i], &c.want[i]))
        << got[i].x << "," << got[i].y << " " << got[i].w << "x" << got[i].h;
}

// Areas that only share an edge are joined: x 10 to 15 and 15 to 20 give one 10 wide. A swap in
// order matters only where pieces overlap, and then the area is the bounds of both, 10 to 40 each
// way. The thirteen 2 x 2 squares of the last case, 5 apart, collapse into one box ending at 60 +
// 2 = 62.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDamageTest,
    ::testing::Values(DamageCase{"Nothing",
                                 {{1, kBackground}, {2, {10, 10, 5, 5}}},
                                 {{1, kBackground}, {2, {10, 10, 5, 5}}},
                                 {}},
                      DamageCase{"AMovedPieceBothPlaces",
                                 {{1, kBackground}, {2, {10, 10, 5, 5}}},
                                 {{1, kBackground}, {3, {40, 10, 5, 5}}},
                                 {{40, 10, 5, 5}, {10, 10, 5, 5}}},
                      DamageCase{"TouchingAreasAreOne",
                                 {{1, kBackground}, {2, {10, 10, 5, 5}}},
                                 {{1, kBackground}, {3, {15, 10, 5, 5}}},
                                 {{10, 10, 10, 5}}},
                      DamageCase{"AGonePiece",
                                 {{1, kBackground}, {2, {10, 10, 5, 5}}},
                                 {{1, kBackground}},
                                 {{10, 10, 5, 5}}},
                      DamageCase{"TwoOverlappingPiecesChangeOrder",
                                 {{1, kBackground}, {2, {10, 10, 20, 20}}, {3, {20, 20, 20, 20}}},
                                 {{1, kBackground}, {3, {20, 20, 20, 20}}, {2, {10, 10, 20, 20}}},
                                 {{10, 10, 30, 30}}},
                      DamageCase{"ApartPiecesChangeOrderUnseen",
                                 {{1, kBackground}, {2, {0, 0, 5, 5}}, {3, {50, 50, 5, 5}}},
                                 {{1, kBackground}, {3, {50, 50, 5, 5}}, {2, {0, 0, 5, 5}}},
                                 {}},
                      DamageCase{"ManyAreasBecomeTheirBounds",
                                 {{1, kBackground}},
                                 {{1, kBackground},
                                  {2, {0, 0, 2, 2}},
                                  {3, {5, 0, 2, 2}},
                                  {4, {10, 0, 2, 2}},
                                  {5, {15, 0, 2, 2}},
                                  {6, {20, 0, 2, 2}},
                                  {7, {25, 0, 2, 2}},
                                  {8, {30, 0, 2, 2}},
                                  {9, {35, 0, 2, 2}},
                                  {10, {40, 0, 2, 2}},
                                  {11, {45, 0, 2, 2}},
                                  {12, {50, 0, 2, 2}},
                                  {13, {55, 0, 2, 2}},
                                  {14, {60, 0, 2, 2}}},
                                 {{0, 0, 62, 2}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Goes row by row because a surface's pitch may exceed the w * 4 bytes of its pixels, and the
// padding is no part of the picture. The size is read from the first canvas alone, so both must be
// equally large, with four bytes a pixel.
bool samePixels(const platform::sdl::OffscreenCanvas& a, const platform::sdl::OffscreenCanvas& b) {
  const SDL_Surface& s = a.surface();
  const SDL_Surface& t = b.surface();
  for (int y = 0; y < s.h; ++y) {
    if (std::memcmp(static_cast<const char*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch,
                    static_cast<const char*>(t.pixels) + static_cast<std::ptrdiff_t>(y) * t.pitch,
                    static_cast<std::size_t>(s.w) * 4) != 0)
      return false;
  }
  return true;
}

// The opening, a lesson chosen under automatic pacing with its lines speaking and the pointer
// over the menu, the text colour, pause and play, the about and vocabulary panels: every frame
// drawn both ways on a window of another shape than the design's, so that text is stretched too.
TEST(PartialRedraw, EqualsTheWholeFrameOverTheRealCourse) {
  // Must be set before SDL's video starts on the next line, as SDL picks its driver then; the
  // dummy one needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::sdl::SdlLibraries libraries(SDL_INIT_VIDEO);
  CourseRun course;
  const content::CourseContent& content = course.content();
  const int width = 1000, height = 700;
  platform::sdl::OffscreenCanvas partCanvas(width, height), wholeCanvas(width, height);
  // Both renderers get the same folder, fonts, design size and pixel format, which leaves the way
  // of drawing as the difference between them.
  auto renderer = [&](platform::sdl::OffscreenCanvas& canvas) {
    return platform::sdl::StageRenderer(canvas.renderer(), content.folder, content.folder / "fonts",
                                        content.designWidth, content.designHeight,
                                        platform::sdl::OffscreenCanvas::kFormat);
  };
  platform::sdl::StageRenderer inParts = renderer(partCanvas), whole = renderer(wholeCanvas);

  int frames = 0, unchanged = 0, partial = 0;
  auto compare = [&](const std::string& step) {
    const std::vector<SDL_Rect>& drawn = inParts.drawChanges(course.stage(), {});
    partCanvas.flush();
    whole.draw(course.stage(), {});
    wholeCanvas.flush();
    ++frames;
    if (drawn.empty()) ++unchanged;
    // Counts a frame when one area of under 350,000 of the 700,000 pixels was redrawn; frames with
    // several areas are left out.
    if (drawn.size() == 1 && drawn[0].w * drawn[0].h < width * height / 2) ++partial;
    ASSERT_TRUE(samePixels(partCanvas, wholeCanvas)) << "after " << step << ", frame " << frames;
  };
  auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      course.tick();
      compare("tick");
      // A failed ASSERT inside compare returns from that lambda only, so each caller has to ask
      // and stop by itself.
      if (HasFatalFailure()) return;
    }
  };
  ticks(90);
  if (HasFatalFailure()) return;
  for (const char* step :
       {"click clock", "click movieClip_5", "click lessons/lesson3", "over lessons/lesson5",
        "out lessons/lesson5", "click bluecolor", "click puseb", "click playb", "click about",
        "click vocabulary", "click nextb", "click lessons/lesson1"}) {
    // Compared once before any tick, to catch what shows at once, and then over 12 ticks, which
    // makes 13 frames a step.
    course.run(std::string(step) + "\n");
    compare(step);
    ticks(12);
    if (HasFatalFailure()) return;
  }
  ticks(60);
  // Of 306 frames in all (90, then 12 steps of 13, then 60), some must take each short cut. The
  // pixel comparison alone would also pass if drawChanges redrew the whole window every time.
  EXPECT_GT(unchanged, 10) << "frames that change nothing draw nothing";
  EXPECT_GT(partial, 20) << "most changes draw only part of the window";
}

}  // namespace
