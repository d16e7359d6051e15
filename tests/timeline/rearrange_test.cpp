// Another arrangement of the same clips takes the stage: every instance stays, with its frame,
// playing state, text, handlers and children, and only where it stands and what it draws change.
#include <gtest/gtest.h>

#include "clip_fixture.h"

using timeline::Clip;
using timeline::Stage;

namespace {

void countClick(int& clicks, const timeline::PointerEvent&, int) {
  ++clicks;
}

// Root (3 frames) holds `panel` (4 frames, playing) which holds the field `line`; the second
// arrangement puts the panel elsewhere and draws the field's box larger.
struct TwoArrangements {
  ClipFixture f;
  timeline::ClipDef* root[2];
  timeline::ClipDef* panel[2];
  timeline::ClipDef* line[2];

  TwoArrangements() {
    for (int a = 0; a < 2; ++a) {
      line[a] = &f.def("line", 1);
      line[a]->textField = timeline::TextFieldDef{};
      line[a]->textField->box = {0, 0, a == 0 ? 100.0 : 300.0, 20};
      ClipFixture::box(*line[a], {0, 0, a == 0 ? 100.0 : 300.0, 20});
      panel[a] = &f.def("panel", 4);
      ClipFixture::place(*panel[a], "line", *line[a], 1, 4, {10, 10, 0, 0});
      root[a] = &f.def("root", 3);
      root[a]->autoPlay = false;
      ClipFixture::place(*root[a], "panel", *panel[a], 1, 3,
                         a == 0 ? timeline::Rect{100, 50, 0, 0} : timeline::Rect{5, 600, 0, 0});
    }
  }
};

TEST(Rearrange, KeepsEveryInstanceWithItsStateAndTakesTheNewPlacesAndLooks) {
  TwoArrangements t;
  Stage stage(*t.root[0]);
  int clicks = 0;
  stage.start();
  stage.tick();
  Clip* panel = stage.find("panel");
  Clip* line = stage.find("panel/line");
  ASSERT_TRUE(panel && line);
  line->setText("typed");
  line->on(timeline::PointerEventType::Click, timeline::PointerHandler(&countClick, clicks));
  ASSERT_EQ(panel->currentFrame(), 2);
  auto revision = stage.revision();

  stage.rearrange(*t.root[1]);

  EXPECT_EQ(stage.find("panel"), panel);
  EXPECT_EQ(stage.find("panel/line"), line);
  EXPECT_EQ(&stage.root()->def(), t.root[1]);
  EXPECT_EQ(&panel->def(), t.panel[1]);
  EXPECT_EQ(&line->def(), t.line[1]);
  EXPECT_EQ(panel->currentFrame(), 2);
  EXPECT_TRUE(panel->playing());
  EXPECT_EQ(line->text(), "typed");
  EXPECT_DOUBLE_EQ(panel->displayProperties().y, 600);
  EXPECT_DOUBLE_EQ(stage.bounds(*line).w, 300);
  EXPECT_GT(stage.revision(), revision);  // what shows has changed
  stage.click(*line);
  EXPECT_EQ(clicks, 1);
  stage.tick();
  EXPECT_EQ(panel->currentFrame(), 3);
}

TEST(Rearrange, BeforeStartMakesTheRootFromTheNewArrangement) {
  TwoArrangements t;
  Stage stage(*t.root[0]);
  stage.rearrange(*t.root[1]);
  stage.start();
  ASSERT_NE(stage.find("panel"), nullptr);
  EXPECT_EQ(&stage.find("panel")->def(), t.panel[1]);
  EXPECT_DOUBLE_EQ(stage.find("panel")->displayProperties().x, 5);
}

}  // namespace
