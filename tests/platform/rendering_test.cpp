// The SDL renderer over a small course of its own, drawn with the software renderer on SDL's
// dummy video driver and checked at known pixels.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/font_library.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/rounded_shape.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

using platform::sdl::OffscreenCanvas;
using platform::sdl::PointerLook;
using platform::sdl::StageRenderer;

// Each clip has its own region of the 1280 x 800 design, so one drawing serves many tests. The
// tests probe fixed design points: moving or recolouring a box here means changing the points and
// colours they expect. "bg" comes first among the children so that the others show over white.
const char* const kClips = R"({"clips": {
  "root": {"frames": 1, "children": [
    {"name": "bg", "clip": "bg"},
    {"name": "label", "clip": "label"},
    {"name": "tinted", "clip": "tinted"},
    {"name": "tintedArt", "clip": "artHolder"},
    {"name": "hidden", "clip": "hidden", "visible": false},
    {"name": "faded", "clip": "fadedOuter", "alpha": 0.5},
    {"name": "split", "clip": "split"},
    {"name": "button", "clip": "button"},
    {"name": "slider", "clip": "slider"},
    {"name": "field", "clip": "field"},
    {"name": "name", "clip": "nameField"},
    {"name": "boldName", "clip": "boldNameField"},
    {"name": "glass", "clip": "glass"},
    {"name": "ticker", "clip": "ticker"}
  ]},
  "ticker": {"frames": 10},
  "glass": {"frames": 1, "graphics": [{"type": "rect", "x": 40, "y": 400, "w": 24, "h": 24, "radius": 12,
                                       "color": "#0000ff80"}]},
  "bg": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 1280, "h": 800, "color": "#ffffff"}]},
  "label": {"frames": 1, "graphics": [{"type": "text", "x": 40, "y": 40, "w": 400, "h": 80, "text": "Hello",
                                       "size": 40, "color": "#000000", "align": "left"}]},
  "tinted": {"frames": 1, "graphics": [{"type": "rect", "x": 500, "y": 40, "w": 100, "h": 100, "color": "#0a141e"}]},
  "artHolder": {"frames": 1, "children": [{"name": "art", "clip": "art"}]},
  "art": {"frames": 1, "graphics": [{"type": "image", "file": "swatch.png", "x": 650, "y": 40, "w": 100, "h": 100}]},
  "hidden": {"frames": 1, "graphics": [{"type": "rect", "x": 800, "y": 40, "w": 100, "h": 100, "color": "#ff0000"}],
             "children": [{"name": "inner", "clip": "hiddenChild"}]},
  "hiddenChild": {"frames": 1, "graphics": [{"type": "rect", "x": 800, "y": 150, "w": 100, "h": 100,
                                             "color": "#00ff00"}]},
  "fadedOuter": {"frames": 1, "children": [{"name": "inner", "clip": "fadedInner", "alpha": 0.5}]},
  "fadedInner": {"frames": 1, "graphics": [{"type": "rect", "x": 950, "y": 40, "w": 100, "h": 100,
                                            "color": "#000000"}]},
  "split": {"frames": 1, "graphics": [
    {"type": "rect", "x": 0, "y": 600, "w": 640, "h": 200, "color": "#0000ff"},
    {"type": "rect", "x": 640, "y": 600, "w": 640, "h": 200, "color": "#ff0000"}]},
  "button": {"frames": 1, "button": true, "graphics": [
    {"type": "rect", "x": 40, "y": 300, "w": 100, "h": 50, "color": "#808080", "state": "up"},
    {"type": "rect", "x": 40, "y": 300, "w": 100, "h": 50, "color": "#ff8000", "state": "over"},
    {"type": "rect", "x": 40, "y": 300, "w": 100, "h": 50, "color": "#202020", "state": "down"}]},
  "slider": {"frames": 1, "slider": {"x": 300, "y": 320, "w": 200, "h": 10, "min": 0, "max": 1, "value": 0,
                                     "thumb": 30, "trackColor": "#c0c0c0", "thumbColor": "#00a000"}},
  "field": {"frames": 1, "textField": {"editable": true, "maxChars": 20, "x": 600, "y": 300, "w": 300, "h": 60,
                                       "size": 30, "color": "#000000", "background": "#ffffc0", "text": "abc"}},
  "nameField": {"frames": 1, "textField": {"x": 100, "y": 460, "w": 400, "h": 60, "size": 30,
                                           "color": "#000000", "text": "Anna"}},
  "boldNameField": {"frames": 1, "textField": {"x": 700, "y": 460, "w": 400, "h": 60, "size": 30,
                                               "bold": true, "color": "#000000", "text": "Anna"}}
}})";

struct Rgb {
  int r, g, b;
};

timeline::Tint multipliers(double r, double g, double b);

// gtest builds this fixture afresh for each test, so a tint, text or visibility that one test sets
// on the stage does not reach the next.
class RenderingTest : public ::testing::Test {
 protected:
  // This runs before the first fixture is built, which matters because SDL reads the driver's name
  // when the constructor starts its video part. The last argument replaces a value already in the
  // environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  RenderingTest() : libraries_(SDL_INIT_VIDEO) {
    // The swatch goes to disk first, so that it is there before the course that names it is loaded
    // or drawn.
    writeSwatch();
    course_ = content_.course(kClips);
    stage_ = std::make_unique<timeline::Stage>(*course_->root);
    stage_->start();
  }

  // A 4 x 4 PNG of one colour, (1, 100, 200).
  void writeSwatch() {
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine. One colour
    // throughout means that stretching the 4 x 4 image to its 100 x 100 box cannot change what a
    // probe reads.
    platform::sdl::SurfaceHandle s(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 1, 100, 200, 255));
    IMG_SavePNG(s.get(), content_.path("swatch.png").c_str());
  }

  // Every call makes a new canvas and a new renderer, so nothing cached from an earlier drawing
  // can hide a change to the stage. The flush comes before the canvas is handed back, since the
  // callers read its pixels straight away.
  std::unique_ptr<OffscreenCanvas> draw(int width = 1280, int height = 800, PointerLook look = {}) {
    auto canvas = std::make_unique<OffscreenCanvas>(width, height);
    StageRenderer renderer(canvas->renderer(), content_.dir(), builtFonts(), 1280, 800);
    renderer.draw(*stage_, look);
    canvas->flush();
    return canvas;
  }

  // The pixel under design point (x, y) on a canvas of any size.
  static SDL_Color at(const OffscreenCanvas& c, double x, double y) {
    // Each axis is scaled by itself and the result cut down to a whole pixel: on a canvas 2560
    // wide, design x 550 is read at pixel 1100.
    int w = c.surface().w, h = c.surface().h;
    return c.pixel(static_cast<int>(x * w / 1280), static_cast<int>(y * h / 800));
  }

  // The tolerance takes up the rounding of blending and scaling. Alpha is not compared.
  static void expectColour(SDL_Color got, Rgb want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }

  // Pixels of the design box: how many are ink (dark), and how many of those only partly.
  struct Ink {
    // The starting top and bottom lie beyond any row, so the first ink pixel sets both. With no
    // ink they keep these values, so check the pixel count before using them.
    int pixels = 0, partial = 0, top = 1 << 30, bottom = -1;
  };
  // Counts over the box scaled to the canvas, with the right and bottom edges left out. Rows in
  // the result are canvas pixels, not design units, so the same text spans about twice as many
  // rows on a canvas of twice the size.
  static Ink inkIn(const OffscreenCanvas& c, double x, double y, double w, double h) {
    Ink ink;
    double sx = c.surface().w / 1280.0, sy = c.surface().h / 800.0;
    for (int py = static_cast<int>(y * sy); py < static_cast<int>((y + h) * sy); ++py) {
      for (int px = static_cast<int>(x * sx); px < static_cast<int>((x + w) * sx); ++px) {
        // Green alone decides, so the editable field's pale yellow background (255, 255, 192)
        // counts as paper although its blue is low. Above 215 is paper, 41 to 215 a partly covered
        // pixel, and 40 or less full ink.
        int v = c.pixel(px, py).g;
        if (v > 215) continue;
        ++ink.pixels;
        if (v > 40) ++ink.partial;
        ink.top = std::min(ink.top, py);
        ink.bottom = std::max(ink.bottom, py);
      }
    }
    return ink;
  }

  // Members are destroyed in reverse order: the stage goes before the course whose root it was
  // built on, and the folder with the files goes last.
  TempContent content_;
  platform::sdl::SdlLibraries libraries_;
  std::unique_ptr<content::CourseContent> course_;
  std::unique_ptr<timeline::Stage> stage_;
};

TEST_F(RenderingTest, TextIsDrawnInItsBoxAndRasterisedAtTheOutputScale) {
  auto small = draw(1280, 800);
  auto large = draw(2560, 1600);
  Ink a = inkIn(*small, 40, 40, 400, 80);
  Ink b = inkIn(*large, 40, 40, 400, 80);
  ASSERT_GT(a.pixels, 200);
  EXPECT_EQ(inkIn(*small, 440, 40, 50, 80).pixels, 0) << "ink outside the box";
  // Centred vertically in its box.
  EXPECT_NEAR((a.top + a.bottom) / 2.0, 80, 6);
  // The same text on a canvas twice as high must span twice the rows, whichever way it was made;
  // the share of partly covered pixels below tells sharp text from stretched text.
  EXPECT_NEAR(static_cast<double>(b.bottom - b.top) / (a.bottom - a.top), 2.0, 0.15);
  // Drawn at scale, only the glyph edges are partly covered; a small texture blown up would
  // blur every edge over twice as many pixels.
  double fractionSmall = static_cast<double>(a.partial) / a.pixels;
  // Doubling the scale gives about four times the ink but only twice the edge. If 40 of 100 pixels
  // were partial at the small size, some 80 of 400 would be at the large one, a share of 0.2
  // against 0.4; the factor 0.75 leaves room for hinting and rounding.
  double fractionLarge = static_cast<double>(b.partial) / b.pixels;
  EXPECT_LT(fractionLarge, 0.75 * fractionSmall);
}

// One tint with the colours it must give on a plain rectangle and on an image, which start from
// different colours.
struct TintCase {
  const char* name;
  timeline::Tint tint;
  Rgb rect;  // from (10, 20, 30)
  Rgb art;   // from (1, 100, 200)
};

class TintTest : public RenderingTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, AppliesToTheClipAndEverythingInside) {
  const TintCase& c = GetParam();
  stage_->find("tinted")->setTint(c.tint);
  stage_->find("tintedArt")->setTint(c.tint);  // on the holder; the image is its child's
  auto canvas = draw();
  // Both probes are the centres of their 100 x 100 boxes, well away from the edges.
  expectColour(at(*canvas, 550, 90), c.rect);
  expectColour(at(*canvas, 700, 90), c.art);
}

// Sets only the multipliers; the offsets keep their defaults.
timeline::Tint multipliers(double r, double g, double b) {
  timeline::Tint t;
  t.redMultiplier = r;
  t.greenMultiplier = g;
  t.blueMultiplier = b;
  return t;
}

// Offsets are added after multiplying and the sum is held within 0 to 255. From (10, 20, 30) this
// gives (0, 120, 0); from (1, 100, 200) red would be -9 and stops at 0.
timeline::Tint offsets() {
  timeline::Tint t;
  t.redOffset = -10;
  t.greenOffset = 100;
  t.blueMultiplier = 0;
  return t;
}

// The products must stop at 255, not wrap round: ten times blue 30 is 300 and shows as 255. Red 10
// times 16711680 is a multiple of 256, so keeping only its low byte would give 0 instead of 255.
// The names become part of the test names, so they must be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tints, TintTest,
    ::testing::Values(
        TintCase{"TenTimes", multipliers(10, 10, 10), {100, 200, 255}, {10, 255, 255}},
        TintCase{"HugeRed", multipliers(16711680, 1, 1), {255, 20, 30}, {255, 100, 200}},
        TintCase{"Offsets", offsets(), {0, 120, 0}, {0, 200, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderingTest, AHiddenClipAndItsChildrenAreNotDrawn) {
  auto hidden = draw();
  expectColour(at(*hidden, 850, 90), {255, 255, 255});
  expectColour(at(*hidden, 850, 200), {255, 255, 255});
  // Only the parent is switched. The child's own flag was never touched, so its green box must
  // appear along with the parent's red one.
  stage_->find("hidden")->setVisible(true);
  auto shown = draw();
  expectColour(at(*shown, 850, 90), {255, 0, 0});
  expectColour(at(*shown, 850, 200), {0, 255, 0});
}

TEST_F(RenderingTest, AlphaMultipliesDownTheTree) {
  auto canvas = draw();
  // Half of a half leaves the black box at 0.25, so white shows through at 0.75 x 255, about 191.
  // Applying only one of the two alphas would give about 127.
  expectColour(at(*canvas, 1000, 90), {191, 191, 191});
}

TEST_F(RenderingTest, ASeeThroughRoundedRectIsBlendedOnceEverywhere) {
  auto canvas = draw();
  SDL_Color centre = at(*canvas, 51, 411);
  // Alpha 0x80 is 128 of 255, so blue over white leaves red and green at 127. Blending the same
  // pixel twice would bring them down to about 63.
  expectColour(centre, {127, 127, 255}, 3);
  // With radius 12 the 24 x 24 box is a circle centred on (52, 412), where its four corners meet.
  // These points lie on both sides of that meeting point and farther out, so a doubled or missing
  // row or column there would show.
  for (auto [x, y] : {std::pair{52, 411}, std::pair{51, 412}, std::pair{52, 412},
                      std::pair{45, 406}, std::pair{57, 417}}) {
    expectColour(at(*canvas, x, y), {centre.r, centre.g, centre.b}, 1);
  }
  expectColour(at(*canvas, 40, 400), {255, 255, 255}, 3);  // outside the rounded corner
}

// One renderer is asked throughout, and nothing is drawn: the signature is worked out from the
// stage and the pointer look alone.
TEST_F(RenderingTest, TheSignatureChangesWithWhatShowsOnly) {
  OffscreenCanvas canvas(1280, 800);
  StageRenderer renderer(canvas.renderer(), content_.dir(), builtFonts(), 1280, 800);
  std::uint64_t before = renderer.signature(*stage_, {});
  auto revision = stage_->revision();
  stage_->tick();  // only the ticker, which draws nothing, moves on
  EXPECT_EQ(stage_->revision(), revision) << "nothing drawn changed";
  EXPECT_EQ(renderer.signature(*stage_, {}), before);
  stage_->find("tinted")->setTint(multipliers(2, 1, 1));
  std::uint64_t tinted = renderer.signature(*stage_, {});
  EXPECT_NE(tinted, before);
  // The new text is as long as the old, so a signature that took in only the length would miss it.
  // It is compared with the tinted one, so that this change has to count by itself.
  stage_->find("field")->setText("abd");
  EXPECT_NE(renderer.signature(*stage_, {}), tinted);
}

class ExactFitTest : public RenderingTest,
                     public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ExactFitTest, StretchesEachAxisFromTheTopLeftWithNothingCropped) {
  auto [w, h] = GetParam();
  auto canvas = draw(w, h);
  // At 1920 x 1080 the blue and red meet at column 960, and the probed row is 945. Columns on
  // either side of the meeting point are read, not the one on it, where the colours could mix.
  int edge = 640 * w / 1280;  // where the design's middle lands
  int row = 700 * h / 800;
  expectColour(canvas->pixel(edge - 1, row), {0, 0, 255});
  expectColour(canvas->pixel(edge + 1, row), {255, 0, 0});
  // The bottom corners must carry the strip's colours right to the last row and column, which
  // rules out bars at the edges as well as cropping.
  expectColour(canvas->pixel(0, h - 1), {0, 0, 255});
  expectColour(canvas->pixel(w - 1, h - 1), {255, 0, 0});
  // Just above the strip the background must still show: at 1080 high the strip starts at row 810
  // and row 808 is read.
  expectColour(canvas->pixel(w - 1, 600 * h / 800 - 2), {255, 255, 255});
}

// The design's own size, then each axis halved alone, then a size that stretches the two axes by
// different factors, 1.5 and 1.35.
INSTANTIATE_TEST_SUITE_P(WindowShapes, ExactFitTest,
                         ::testing::Values(std::pair{1280, 800}, std::pair{640, 800},
                                           std::pair{1280, 400}, std::pair{1920, 1080}));

TEST_F(RenderingTest, AButtonShowsTheLookOfItsPointerState) {
  timeline::Clip* button = stage_->find("button");
  expectColour(at(*draw(), 90, 325), {128, 128, 128});
  // The over look comes from the stage's own state, while the pressed look is handed to the draw
  // call. The pointer stays over the button below, so the last check also shows that pressed wins
  // over over.
  stage_->pointerOver(button);
  expectColour(at(*draw(), 90, 325), {255, 128, 0});
  PointerLook pressed;
  pressed.pressed = button;
  expectColour(at(*draw(1280, 800, pressed), 90, 325), {32, 32, 32});
}

TEST_F(RenderingTest, TheSliderThumbSitsAtItsValue) {
  expectColour(at(*draw(), 300, 325), {0, 160, 0});
  stage_->find("slider")->dragThumb(1);
  auto canvas = draw();
  // The track covers x 300 up to but not including 500, so green at 500 can only come from the
  // thumb. At 300, where the thumb stood before, the grey track must show again.
  expectColour(at(*canvas, 500, 325), {0, 160, 0});
  expectColour(at(*canvas, 300, 325), {192, 192, 192});
}

TEST_F(RenderingTest, AnEditableFieldShowsItsTextAndABlinkingCaretWhenFocused) {
  timeline::Clip* field = stage_->find("field");
  auto plain = draw();
  // Near the right end of the box, clear of the short text at its left, so only the background can
  // be here.
  expectColour(at(*plain, 890, 305), {255, 255, 192});
  EXPECT_GT(inkIn(*plain, 600, 300, 300, 60).pixels, 50);
  PointerLook on;
  on.focusedField = field;
  on.caretShown = true;
  // Both looks keep the focus and differ only in the caret, so the extra ink counted below is the
  // caret's.
  PointerLook off = on;
  off.caretShown = false;
  int caretOn = inkIn(*draw(1280, 800, on), 600, 300, 300, 60).pixels;
  int caretOff = inkIn(*draw(1280, 800, off), 600, 300, 300, 60).pixels;
  EXPECT_GT(caretOn, caretOff + 20);
  field->setText("");
  // With no text and the caret in its hidden phase the count is exactly zero, which also shows
  // that the background never counts as ink.
  EXPECT_EQ(inkIn(*draw(1280, 800, off), 600, 300, 300, 60).pixels, 0);
}

TEST_F(RenderingTest, ABoldFieldDrawsItsTextInTheBoldFace) {
  auto canvas = draw();
  int plain = inkIn(*canvas, 100, 460, 400, 60).pixels;
  int bold = inkIn(*canvas, 700, 460, 400, 60).pixels;
  EXPECT_GT(plain, 100);
  // Same word, size and box width in both fields, so the weight of the strokes is the only
  // difference; bold must have over a quarter more ink.
  EXPECT_GT(bold, plain * 5 / 4) << "plain " << plain << ", bold " << bold;
}

// Content at the edge of what the loader allows draws in bounded memory and time: an image box
// far beyond the screen copies only the part on screen, a long word at a huge size is left
// out, and an editable field full to its ceiling shows its end.
TEST_F(RenderingTest, PiecesFarLargerThanTheScreenDrawOnlyWhatShows) {
  // The wall's box is 100000 x 100 = 10,000,000 units wide and starts at -100000, so it covers the
  // whole screen with most of it far outside.
  course_ = content_.course(R"({"clips": {
    "root": {"frames": 1, "children": [
      {"name": "wall", "clip": "wall", "x": -100000, "y": -100000, "scaleX": 100, "scaleY": 100},
      {"name": "word", "clip": "word"}, {"name": "field", "clip": "field"}]},
    "wall": {"frames": 1, "graphics": [
      {"type": "image", "file": "swatch.png", "x": 0, "y": 0, "w": 100000, "h": 100000}]},
    "word": {"frames": 1, "graphics": [{"type": "text", "text": ")" +
                            std::string(8000, 'W') + R"(", "size": 500, "x": 0, "y": 0,
                            "w": 1280, "h": 800}]},
    "field": {"frames": 1, "textField": {"editable": true, "x": 100, "y": 100, "w": 300, "h": 60,
                                         "size": 30, "background": "#ffffff"}}}})");
  stage_ = std::make_unique<timeline::Stage>(*course_->root);
  stage_->start();
  stage_->find("field")->setText(std::string(20'000, 'i') + "W");
  auto canvas = draw();
  // The image is one colour, so whichever part of it is copied to the screen gives this same
  // value.
  expectColour(at(*canvas, 640, 700), {1, 100, 200});
  Ink field = inkIn(*canvas, 100, 100, 300, 60);
  EXPECT_GT(field.pixels, 50) << "the field's end shows";
}

// A corner radius that only the box bounds costs no more than the screen, and its arc still
// falls where the ellipse lies: a 4000 x 4000 panel whose top-left corner, of radius 2000, fills
// the screen.
TEST_F(RenderingTest, AHugeCornerIsMadeOnlyAsFarAsItShows) {
  course_ = content_.course(R"({"clips": {"root": {"frames": 1, "graphics": [
    {"type": "rect", "x": 0, "y": 0, "w": 4000, "h": 4000, "radius": 2000, "color": "#00ff00"}]}}})");
  stage_ = std::make_unique<timeline::Stage>(*course_->root);
  stage_->start();
  // This test keeps its own renderer rather than calling draw(), because it must ask that renderer
  // for its texture memory after the drawing.
  OffscreenCanvas canvas(1280, 800);
  StageRenderer renderer(canvas.renderer(), content_.dir(), builtFonts(), 1280, 800);
  renderer.draw(*stage_, {});
  canvas.flush();
  // The limit is one screen of four-byte pixels, 4,096,000 bytes. The whole panel would take 4000
  // x 4000 x 4, or 64,000,000.
  EXPECT_LE(renderer.textureBytes(), std::size_t{1280} * 800 * 4);
  // The arc crosses the diagonal 2000 - 2000 / sqrt(2), some 586 pixels in.
  expectColour(canvas.pixel(0, 0), {0, 0, 0});
  // This course has no background, so unpainted pixels read black. From the corner's centre at
  // (2000, 2000), point 560 on the diagonal is about 2036 away, outside the radius of 2000, and
  // point 612 about 1963, inside it.
  expectColour(canvas.pixel(560, 560), {0, 0, 0});
  expectColour(canvas.pixel(612, 612), {0, 255, 0});
  expectColour(canvas.pixel(1279, 799), {0, 255, 0});
  expectColour(canvas.pixel(1279, 0), {0, 0, 0});  // (721, 2000) from the centre: outside
}

// Part of a rounded shape has the very pixels of the whole shape there.
TEST(RoundedShape, APartHasThePixelsOfTheWhole) {
  const SDL_Color colour{10, 200, 30, 180};
  const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  platform::sdl::SurfaceHandle whole = platform::sdl::roundedShape(90, 60, 40, 25, colour, format);
  // The parts are the whole shape, a piece within the top-left corner's curve, the bottom-right
  // quarter, and the single last pixel.
  for (SDL_Rect part : {SDL_Rect{0, 0, 90, 60}, SDL_Rect{3, 5, 20, 11}, SDL_Rect{45, 30, 45, 30},
                        SDL_Rect{89, 59, 1, 1}}) {
    platform::sdl::SurfaceHandle piece =
        platform::sdl::roundedShape(90, 60, 40, 25, colour, format, part);
    ASSERT_EQ(piece->w, part.w);
    ASSERT_EQ(piece->h, part.h);
    for (int y = 0; y < part.h; ++y) {
      for (int x = 0; x < part.w; ++x) {
        // The pitch is in bytes and may include padding at the end of a row, so it is divided by
        // four to step through four-byte pixels; the width would not do.
        auto at = [](const SDL_Surface& s, int px, int py) {
          return static_cast<const Uint32*>(s.pixels)[py * s.pitch / 4 + px];
        };
        // Whole pixels are compared, alpha included and with no tolerance. ASSERT ends the test at
        // the first difference instead of reporting every pixel.
        ASSERT_EQ(at(*piece, x, y), at(*whole, part.x + x, part.y + y))
            << "at " << part.x + x << ", " << part.y + y;
      }
    }
  }
}

// A content folder without its fonts is the content's fault, named as such (exit 3), at start.
TEST(Fonts, AMissingFontIsAContentFaultNamingItsFile) {
  // This test does not use the fixture, so it must choose the dummy driver itself before SDL
  // starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::sdl::SdlLibraries libraries(SDL_INIT_VIDEO);
  TempContent content;
  try {
    platform::sdl::FontLibrary fonts(content.path("fonts"));
    // Reached only if the constructor did not throw. An exception of another type is not caught
    // here, and gtest reports it as a failure.
    ADD_FAILURE() << "fonts that are not there were opened";
  } catch (const content::ContentError& e) {
    // Only part of the message is looked for, since the temporary folder's path may stand before
    // the file's name.
    EXPECT_NE(std::string(e.what()).find("fonts/DejaVuSans.ttf: not a usable font"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
