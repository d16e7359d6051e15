// Tints, text fields, sliders and keyframed display properties.
#include <gtest/gtest.h>

#include "clip_fixture.h"

using timeline::Clip;
using timeline::Stage;
using timeline::Tint;

namespace {

// One channel's input, the factor it is multiplied by, and the whole number expected after holding
// and rounding.
struct TintCase {
  double multiplier;
  int value;
  int expected;
};

class TintChannel : public ::testing::TestWithParam<TintCase> {};

// The products of the three swatches, held to 0..255 and rounded to the nearest whole value.
TEST_P(TintChannel, ProductHeldToTheChannelRange) {
  const auto& c = GetParam();
  // The offset is fixed at 0, so only the product is tested here. The value stays an int in the
  // case so that a failure prints it as a number, not as a character.
  EXPECT_EQ(Tint::channel(static_cast<std::uint8_t>(c.value), c.multiplier, 0), c.expected)
      << c.value << " x " << c.multiplier;
}

// 0.996 x 255 is 253.98 and rounds up to 254, while 0.478 x 26 is 12.43 and rounds down to 12. 10
// x 26 is 260 and is held at 255. A channel of 0 stays 0 however large the multiplier.
INSTANTIATE_TEST_SUITE_P(Swatches, TintChannel,
                         ::testing::Values(TintCase{0.996, 0, 0}, TintCase{0.996, 255, 254},
                                           TintCase{0.478, 255, 122}, TintCase{0.082, 255, 21},
                                           TintCase{0.478, 26, 12}, TintCase{16711680, 0, 0},
                                           TintCase{16711680, 1, 255}, TintCase{16711680, 128, 255},
                                           TintCase{10, 25, 250}, TintCase{10, 26, 255},
                                           TintCase{10, 0, 0}));

TEST(Tint, WholeColoursAndOffsets) {
  // The first four numbers multiply red, green, blue and alpha; the last four are added to them in
  // the same order.
  Tint orange{0.996, 0.478, 0.082, 1, 0, 0, 0, 0};
  Tint blueSwatch{16711680, 1, 1, 1, 0, 0, 0, 0};
  Tint white{10, 10, 10, 1, 0, 0, 0, 0};
  using C = Tint::Rgba;
  EXPECT_EQ(orange.apply(C{128, 128, 128, 200}), (C{127, 61, 10, 200}));
  EXPECT_EQ(blueSwatch.apply(C{128, 128, 128, 255}), (C{255, 128, 128, 255}));
  EXPECT_EQ(white.apply(C{0, 0, 255, 90}), (C{0, 0, 255, 90}));  // alpha never changes
  Tint offsets{1, 1, 1, 1, -300, 40, 0, 0};
  // 200 - 300 is held at 0 and 230 + 40 at 255, so a sum out of range must not wrap round in the
  // byte.
  EXPECT_EQ(offsets.apply(C{200, 230, 5, 255}), (C{0, 255, 5, 255}));
}

TEST(Tint, ANewTintReplacesTheOld) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& text = f.def("text", 1);
  ClipFixture::place(root, "text", text, 1, 1);
  Stage stage(root);
  stage.start();
  Clip& t = stage.at("text");
  EXPECT_FALSE(t.tint().has_value());
  t.setTint({0.996, 0.478, 0.082, 1, 0, 0, 0, 0});
  t.setTint({10, 10, 10, 1, 0, 0, 0, 0});
  // Had the second tint been combined with the first, red would be 9.96 instead of 10.
  EXPECT_EQ(*t.tint(), (Tint{10, 10, 10, 1, 0, 0, 0, 0}));
}

TEST(TextField, LimitCountsCharactersNotBytes) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& field = f.def("field", 1);
  field.textField = timeline::TextFieldDef{};
  field.textField->editable = true;
  field.textField->maxChars = 3;
  ClipFixture::place(root, "field", field, 1, 1);
  Stage stage(root);
  stage.start();
  Clip& c = stage.at("field");
  c.setText("What");
  EXPECT_EQ(c.text(), "Wha");
  // Each é takes two bytes, so the three characters kept are five bytes long. A limit counted in
  // bytes would stop after "ét".
  c.setText("\xc3\xa9t\xc3\xa9s");  // "étés": four characters, six bytes
  EXPECT_EQ(c.text(), "\xc3\xa9t\xc3\xa9");
  c.setText("");
  EXPECT_EQ(c.text(), "");
}

TEST(Slider, DragHeldToItsRangeAndReported) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& slider = f.def("slider", 1);
  slider.slider = timeline::SliderDef{};
  ClipFixture::place(root, "sc", slider, 1, 1);
  Stage stage(root);
  stage.start();
  Clip& sc = stage.at("sc");
  std::vector<double> seen;
  sc.on(timeline::PointerEventType::ThumbDrag,
        timeline::PointerHandler(
            +[](std::vector<double>& s, const timeline::PointerEvent& e, int) {
              // The value is read from the clip during the event, so it must be set and held to
              // the range before the handlers run.
              s.push_back(e.target->sliderValue());
            },
            seen));
  EXPECT_DOUBLE_EQ(sc.sliderValue(), 1);
  sc.dragThumb(0.25);
  sc.dragThumb(-3);
  sc.dragThumb(7);
  // A drag beyond either end is still reported, with the held value: -3 arrives as 0 and 7 as 1.
  EXPECT_EQ(seen, (std::vector<double>{0.25, 0, 1}));
}

TEST(Placement, KeyframesMoveLinearlyAndHoldAtTheEnds) {
  timeline::Placement p;
  // Each key holds a frame, x, y, the two scales and alpha. Frame 15 is halfway between the keys,
  // hence x 50 and alpha 0.5.
  p.keys = {{10, 0, 0, 1, 1, 0}, {20, 100, 50, 1, 1, 1}};
  EXPECT_DOUBLE_EQ(p.propertiesAt(5).alpha, 0);
  EXPECT_DOUBLE_EQ(p.propertiesAt(15).x, 50);
  EXPECT_DOUBLE_EQ(p.propertiesAt(15).alpha, 0.5);
  EXPECT_DOUBLE_EQ(p.propertiesAt(40).y, 50);
}

// The logic's alpha fades a clip over its placement's keyframes, and is drawn anew as it changes.
TEST(Placement, TheLogicsAlphaMultipliesTheKeyframes) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& card = f.def("card", 1);
  ClipFixture::place(root, "card", card, 1, 1);
  root.placements.back().keys.front().alpha = 0.5;
  Stage stage(root);
  stage.start();
  Clip& c = stage.at("card");
  EXPECT_DOUBLE_EQ(c.displayProperties().alpha, 0.5);
  const auto before = stage.revision();
  c.setAlpha(0);
  EXPECT_DOUBLE_EQ(c.displayProperties().alpha, 0);
  EXPECT_GT(stage.revision(), before);
  c.setAlpha(1);
  // The new alpha replaces the last one, so 0.5 x 1 brings the keyframe's value back after the
  // fade to 0.
  EXPECT_DOUBLE_EQ(c.displayProperties().alpha, 0.5);
  EXPECT_TRUE(c.visible());
}

}  // namespace
