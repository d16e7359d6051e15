// The stage laid out into pieces with no drawing library: where each fill and picture lands
// under the separate horizontal and vertical stretch, what shows at all, and the keys by which
// a frame's changes are found.
#include "platform/layout/stage_layout.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "timeline/clip_fixture.h"

namespace {

using platform::layout::Picture;
using platform::layout::PictureMaker;
using platform::layout::Piece;
using platform::layout::PieceColour;
using platform::layout::PixelRect;
using platform::layout::PointerLook;
using platform::layout::StageLayout;
using platform::layout::TintChain;
using timeline::Graphic;
using timeline::Rect;

constexpr int kDesignWidth = 1000;
constexpr int kDesignHeight = 500;

// Pictures of fixed metrics, as a font whose every glyph is half as wide as its size would
// give: each byte of a text is `pixels / 2` wide before the stretch, a line `pixels` high. It
// keeps what it was asked for.
class FixedMetricsMaker : public PictureMaker {
 public:
  struct TextAsked {
    std::string text;
    int pixels = 0;
    int wrapPixels = 0;
    double stretch = 0;
  };

  Picture* text(const std::string& text, int pixels, bool, const timeline::Colour&, int wrapPixels,
                Graphic::Align, double stretch, const TintChain&) override {
    texts.push_back({text, pixels, wrapPixels, stretch});
    if (text.empty()) return nullptr;
    return &textPicture(text.size(), pixels, stretch);
  }
  Picture* laidText(const Graphic& g, int pixels, int wrapPixels, double stretch,
                    const TintChain&) override {
    texts.push_back({g.text, pixels, wrapPixels, stretch});
    Picture& made = textPicture(g.text.size(), pixels, stretch);
    const int glyph = pixels / 2;
    for (std::size_t i = 0; i < g.marks.size(); ++i) {
      const auto& m = g.marks[i];
      const int from = static_cast<int>(m.from), to = static_cast<int>(m.to);
      made.marks.push_back({i, PixelRect{from * glyph, 0, (to - from) * glyph, pixels}, -1, -1});
    }
    return &made;
  }
  Picture* image(const std::string&, int width, int height, const PixelRect* part,
                 const TintChain&) override {
    const PixelRect size = part ? *part : PixelRect{0, 0, width, height};
    return &keep(Picture{size.w, size.h, size.w, opaqueImages, {}});
  }
  Picture& rounded(int w, int h, int, int, PieceColour, const PixelRect* part) override {
    const PixelRect size = part ? *part : PixelRect{0, 0, w, h};
    return keep(Picture{size.w, size.h, size.w, false, {}});
  }
  int lineHeight(int pixels, bool) override { return pixels; }
  void reuse(Picture&) override { ++reused; }

  bool opaqueImages = true;
  std::vector<TextAsked> texts;
  int reused = 0;

 private:
  Picture& textPicture(std::size_t bytes, int pixels, double stretch) {
    const int raster = static_cast<int>(bytes) * (pixels / 2);
    return keep(Picture{platform::layout::whole(raster * stretch), pixels, raster, false, {}});
  }
  Picture& keep(Picture p) { return made_.emplace_back(std::move(p)); }

  std::deque<Picture> made_;  // stable addresses, as a cache's entries
};

// A small stage: a root of the design size holding one child clip `box` at (100, 50), which
// draws what each test gives it.
class StageLayoutTest : public ::testing::Test {
 protected:
  StageLayoutTest() {
    root_.graphics.clear();
    ClipFixture::place(root_, "box", box_, 1, 1, Rect{100, 50, 0, 0});
  }

  timeline::Stage& start() {
    stage_ = std::make_unique<timeline::Stage>(root_);
    stage_->start();
    return *stage_;
  }
  const std::vector<Piece>& layOut(int width = kDesignWidth, int height = kDesignHeight,
                                   PointerLook look = {}) {
    return layout_.layOut(*stage_, look, width, height, maker_);
  }
  timeline::KeyFrame& boxPlacement() { return root_.placements.back().keys.front(); }

  static Graphic rect(Rect box, timeline::Colour colour = {200, 100, 50, 255}) {
    Graphic g;
    g.kind = Graphic::Kind::Rect;
    g.frames = {1, 1};
    g.box = box;
    g.colour = colour;
    return g;
  }
  static Graphic text(Rect box, std::string words, Graphic::Align align) {
    Graphic g;
    g.kind = Graphic::Kind::Text;
    g.frames = {1, 1};
    g.box = box;
    g.text = std::move(words);
    g.fontSize = 20;
    g.align = align;
    return g;
  }

  ClipFixture clips_;
  timeline::ClipDef& root_ = clips_.def("root", 1);
  timeline::ClipDef& box_ = clips_.def("box", 1);
  std::unique_ptr<timeline::Stage> stage_;
  FixedMetricsMaker maker_;
  StageLayout layout_{kDesignWidth, kDesignHeight};
};

struct StretchCase {
  int width, height;                // the output
  double childScaleX, childScaleY;  // the clip's own scale within the root
  PixelRect expected;
};

class RectUnderStretch : public StageLayoutTest,
                         public ::testing::WithParamInterface<StretchCase> {};

// A rect at (20, 10) size 200 x 100 in a clip at (100, 50): each axis stretched by its own
// factor from the top-left corner, the clip's scale within it, and no more than the output.
TEST_P(RectUnderStretch, LandsWhereEachAxisTakesIt) {
  const StretchCase& c = GetParam();
  box_.graphics.push_back(rect(Rect{20, 10, 200, 100}));
  boxPlacement().scaleX = c.childScaleX;
  boxPlacement().scaleY = c.childScaleY;
  start();
  const std::vector<Piece>& pieces = layOut(c.width, c.height);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].placement, c.expected);
  EXPECT_EQ(pieces[0].area, c.expected);
  EXPECT_EQ(pieces[0].picture, nullptr);
  EXPECT_TRUE(pieces[0].covers);
  EXPECT_EQ(pieces[0].colour, (PieceColour{200, 100, 50, 255}));
}

INSTANTIATE_TEST_SUITE_P(Outputs, RectUnderStretch,
                         ::testing::Values(StretchCase{1000, 500, 1, 1, {120, 60, 200, 100}},
                                           StretchCase{2000, 500, 1, 1, {240, 60, 400, 100}},
                                           StretchCase{500, 1000, 1, 1, {60, 120, 100, 200}},
                                           StretchCase{1280, 800, 1, 1, {154, 96, 256, 160}},
                                           StretchCase{1000, 500, 2, 0.5, {140, 55, 400, 50}},
                                           StretchCase{2000, 1000, 0.5, 3, {220, 160, 200, 600}}));

// Cut to the output: a rect reaching past the right and bottom edges changes only what shows.
TEST_F(StageLayoutTest, APieceIsCutToTheOutput) {
  box_.graphics.push_back(rect(Rect{800, 400, 300, 300}));
  start();
  const std::vector<Piece>& pieces = layOut();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].placement, (PixelRect{900, 450, 300, 300}));
  EXPECT_EQ(pieces[0].area, (PixelRect{900, 450, 100, 50}));
}

struct ShowCase {
  const char* what;
  bool visible;
  double alpha;
  std::size_t pieces;
  std::uint8_t fillAlpha;
  bool covers;
};

class WhatShows : public StageLayoutTest, public ::testing::WithParamInterface<ShowCase> {};

// A hidden clip or one faded out lays out nothing; a half-faded one blends its fill.
TEST_P(WhatShows, VisibilityAndAlphaDecide) {
  const ShowCase& c = GetParam();
  box_.graphics.push_back(rect(Rect{0, 0, 50, 50}));
  boxPlacement().alpha = c.alpha;
  start().at("box").setVisible(c.visible);
  const std::vector<Piece>& pieces = layOut();
  ASSERT_EQ(pieces.size(), c.pieces) << c.what;
  if (c.pieces == 0) return;
  EXPECT_EQ(pieces[0].colour.a, c.fillAlpha) << c.what;
  EXPECT_EQ(pieces[0].covers, c.covers) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Clips, WhatShows,
                         ::testing::Values(ShowCase{"shown", true, 1, 1, 255, true},
                                           ShowCase{"hidden", false, 1, 0, 0, false},
                                           ShowCase{"faded out", true, 0, 0, 0, false},
                                           ShowCase{"half faded", true, 0.5, 1, 128, false}));

// Alpha multiplies down the tree, and a picture takes it as its own alpha: an opaque image at
// half alpha no longer covers what lies below.
TEST_F(StageLayoutTest, NestedAlphaMultipliesOntoPictures) {
  timeline::ClipDef& inner = clips_.def("inner", 1);
  Graphic art;
  art.kind = Graphic::Kind::Image;
  art.frames = {1, 1};
  art.box = Rect{0, 0, 40, 30};
  art.file = "art.png";
  inner.graphics.push_back(art);
  ClipFixture::place(box_, "inner", inner, 1, 1, Rect{10, 5, 0, 0});
  box_.placements.back().keys.front().alpha = 0.5;
  boxPlacement().alpha = 0.8;
  start();
  const std::vector<Piece>& pieces = layOut(2000, 1000);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].placement, (PixelRect{220, 110, 80, 60}));  // (100 + 10) x 2, (50 + 5) x 2
  EXPECT_EQ(pieces[0].alpha, 102);                                // 0.4 of 255
  EXPECT_FALSE(pieces[0].covers);
}

struct TextCase {
  int width, height;
  Graphic::Align align;
  int pixels;        // asked for: the font size at the vertical scale
  int wrapPixels;    // the box's width at the vertical scale
  double stretch;    // horizontal over vertical
  PixelRect placed;  // 6 bytes of pixels / 2, stretched; centred vertically in the box
};

class TextUnderStretch : public StageLayoutTest, public ::testing::WithParamInterface<TextCase> {};

// A text is made at the vertical scale and wrapped where it breaks at design size; the
// horizontal factor stretches it, and its alignment places what came out.
TEST_P(TextUnderStretch, MadeAtTheVerticalScaleAndPlacedByAlignment) {
  const TextCase& c = GetParam();
  box_.graphics.push_back(text(Rect{0, 0, 300, 40}, "Hello.", c.align));
  start();
  const std::vector<Piece>& pieces = layOut(c.width, c.height);
  ASSERT_EQ(maker_.texts.size(), 1u);
  EXPECT_EQ(maker_.texts[0].pixels, c.pixels);
  EXPECT_EQ(maker_.texts[0].wrapPixels, c.wrapPixels);
  EXPECT_DOUBLE_EQ(maker_.texts[0].stretch, c.stretch);
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_NE(pieces[0].picture, nullptr);
  EXPECT_EQ(pieces[0].placement, c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, TextUnderStretch,
    ::testing::Values(TextCase{1000, 500, Graphic::Align::Left, 20, 300, 1, {100, 60, 60, 20}},
                      TextCase{2000, 500, Graphic::Align::Left, 20, 300, 2, {200, 60, 120, 20}},
                      TextCase{2000, 500, Graphic::Align::Centre, 20, 300, 2, {440, 60, 120, 20}},
                      TextCase{1000, 1000, Graphic::Align::Right, 40, 600, 0.5, {340, 120, 60, 40}},
                      TextCase{
                          2000, 1000, Graphic::Align::Right, 40, 600, 1, {680, 120, 120, 40}}));

// A mark lies behind the glyphs it covers as they are drawn: measured in the text's own pixels,
// carried through the stretch and widened by its pad at the horizontal scale. It comes before
// the text, so the text is drawn over it.
TEST_F(StageLayoutTest, AMarkLiesBehindItsWordsThroughTheStretch) {
  Graphic g = text(Rect{0, 0, 300, 40}, "Do you play?", Graphic::Align::Left);
  g.marks.push_back({7, 11, {240, 200, 120, 255}, 0, 3});  // "play", padded by 3
  box_.graphics.push_back(g);
  start();
  const std::vector<Piece>& pieces = layOut(2000, 500);  // stretch 2: a byte is 20 pixels wide
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].picture, nullptr);
  EXPECT_EQ(pieces[0].colour, (PieceColour{240, 200, 120, 255}));
  // 200 + 7 bytes x 20 - 3 x 2 to 200 + 11 bytes x 20 + 3 x 2, the line's height.
  EXPECT_EQ(pieces[0].placement, (PixelRect{334, 60, 92, 20}));
  ASSERT_NE(pieces[1].picture, nullptr);
  EXPECT_EQ(pieces[1].placement, (PixelRect{200, 60, 240, 20}));
}

// A tint colours a fill as it is laid out, and names its pieces apart from the untinted.
TEST_F(StageLayoutTest, ATintColoursFillsAndChangesTheirKeys) {
  box_.graphics.push_back(rect(Rect{0, 0, 50, 50}, {200, 100, 50, 255}));
  timeline::Stage& stage = start();
  const std::uint64_t plain = layOut()[0].key;
  stage.at("box").setTint({0.5, 1, 1, 1, 0, 0, 0, 0});
  const std::vector<Piece>& tinted = layOut();
  ASSERT_EQ(tinted.size(), 1u);
  EXPECT_EQ(tinted[0].colour, (PieceColour{100, 100, 50, 255}));
  EXPECT_NE(tinted[0].key, plain);
}

// An editable field is cut to its box: its text scrolls so the end and the caret stay in view.
TEST_F(StageLayoutTest, AnEditableFieldIsClippedToItsBox) {
  timeline::TextFieldDef field;
  field.editable = true;
  field.box = Rect{0, 0, 100, 30};
  field.fontSize = 20;
  box_.textField = field;
  timeline::Stage& stage = start();
  timeline::Clip& clip = stage.at("box");
  clip.setText("a long answer typed in");
  PointerLook look;
  look.focusedField = &clip;
  look.caretShown = true;
  const std::vector<Piece>& pieces = layOut(kDesignWidth, kDesignHeight, look);
  ASSERT_EQ(pieces.size(), 2u);  // the text's end, then the caret
  const PixelRect box{100, 50, 100, 30};
  for (const Piece& p : pieces) {
    EXPECT_TRUE(p.clipped);
    EXPECT_EQ(p.clip, box);
    PixelRect within;
    ASSERT_TRUE(platform::layout::intersect(p.area, box, within));
    EXPECT_EQ(within, p.area);
  }
  // The text ends just before the caret, which ends at the padding inside the box.
  EXPECT_LT(pieces[0].placement.x, box.x);
  EXPECT_EQ(pieces[1].placement.x + pieces[1].placement.w, box.x + box.w - 4);
  EXPECT_EQ(pieces[0].placement.x + pieces[0].placement.w, pieces[1].placement.x);
}

// The frame shown lends its pieces to the next: an unchanged graphic makes nothing again and
// keeps its keys; one that moved is laid out anew under other keys. The signature follows what
// shows and the output's size.
TEST_F(StageLayoutTest, UnchangedGraphicsKeepTheirPiecesAndKeys) {
  box_.graphics.push_back(text(Rect{0, 0, 300, 40}, "Still here", Graphic::Align::Left));
  timeline::ClipDef& mover = clips_.def("mover", 1);
  mover.graphics.push_back(rect(Rect{0, 0, 20, 20}));
  ClipFixture::place(root_, "mover", mover, 1, 1, Rect{500, 300, 0, 0});
  timeline::Stage& stage = start();

  const std::uint64_t before = layout_.signature(stage, {}, kDesignWidth, kDesignHeight);
  const std::vector<Piece> first = layOut();
  layout_.shown();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(layout_.signature(stage, {}, kDesignWidth, kDesignHeight), before);
  EXPECT_NE(layout_.signature(stage, {}, 2000, kDesignHeight), before);

  root_.placements.back().keys.front().x = 600;  // the mover's placement moves it
  EXPECT_NE(layout_.signature(stage, {}, kDesignWidth, kDesignHeight), before);
  const std::vector<Piece> second = layOut();
  EXPECT_EQ(maker_.texts.size(), 1u);  // the text was not made again
  EXPECT_EQ(maker_.reused, 1);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].key, first[0].key);
  EXPECT_EQ(second[0].picture, first[0].picture);
  EXPECT_NE(second[1].key, first[1].key);
  EXPECT_EQ(second[1].placement, (PixelRect{600, 300, 20, 20}));
}

}  // namespace

namespace {

// The keyboard focus's ring: four sides of a band round the focused control's drawn bounds,
// set off by a gap, above all else, scaled with the output and never thinner than at design
// size; a frame with it differs from one without, so the damage takes it in and out.
struct RingCase {
  int width, height;
  std::vector<PixelRect> sides;  // top, bottom, left, right
};

class FocusRing : public StageLayoutTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(FocusRing, RingsTheFocusedControlAboveAll) {
  box_.graphics.push_back(rect(Rect{0, 0, 40, 20}));
  timeline::Stage& stage = start();
  const RingCase& c = GetParam();
  const std::uint64_t without = layout_.signature(stage, {}, c.width, c.height);
  PointerLook look;
  look.focusedControl = &stage.at("box");
  EXPECT_NE(layout_.signature(stage, look, c.width, c.height), without);
  const std::vector<Piece> pieces = layOut(c.width, c.height, look);
  ASSERT_EQ(pieces.size(), 1 + c.sides.size());
  for (std::size_t i = 0; i < c.sides.size(); ++i) {
    const Piece& side = pieces[1 + i];
    EXPECT_EQ(side.placement, c.sides[i]) << "side " << i;
    EXPECT_EQ(side.colour, (PieceColour{230, 81, 0, 255}));
    EXPECT_TRUE(side.covers);
    EXPECT_NE(side.key, pieces[0].key);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FocusRing,
    ::testing::Values(
        RingCase{kDesignWidth,
                 kDesignHeight,
                 {{94, 44, 52, 4}, {94, 72, 52, 4}, {94, 48, 4, 24}, {142, 48, 4, 24}}},
        RingCase{2 * kDesignWidth,
                 2 * kDesignHeight,
                 {{188, 88, 104, 8}, {188, 144, 104, 8}, {188, 96, 8, 48}, {284, 96, 8, 48}}},
        RingCase{kDesignWidth / 2,
                 kDesignHeight / 2,
                 {{44, 19, 32, 4}, {44, 37, 32, 4}, {44, 23, 4, 14}, {72, 23, 4, 14}}}));

}  // namespace
