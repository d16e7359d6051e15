// Focus: the editable field that takes typing, kept by path, and taken by no field that the
// learner cannot reach (hidden, faded out, covered, or gone).
#include <gtest/gtest.h>

#include <memory>

#include "clip_fixture.h"

namespace {

using timeline::Clip;
using timeline::Stage;

timeline::ClipDef& field(ClipFixture& f, const char* name, bool editable) {
  timeline::ClipDef& d = f.def(name, 1);
  timeline::TextFieldDef t;
  t.editable = editable;
  t.box = {0, 0, 200, 40};
  d.textField = t;
  return d;
}

// On the root's frames: a field, a display field, a plain box, a faded-out field, and a field
// under a cover. The first field lives on frames 1 and 2 only.
struct Fields {
  ClipFixture f;
  std::unique_ptr<Stage> stage;

  Fields() {
    auto& root = f.def("root", 3);
    auto& typed = field(f, "typed", true);
    auto& shown = field(f, "shown", false);
    auto& plain = f.def("plain", 1);
    ClipFixture::box(plain, {0, 0, 100, 100});
    ClipFixture::place(root, "answer", typed, 1, 2);
    ClipFixture::place(root, "label", shown, 1, 3, {0, 100});
    ClipFixture::place(root, "plain", plain, 1, 3, {0, 200});
    ClipFixture::place(root, "faded", typed, 1, 3, {0, 300});
    root.placements.back().keys.front().alpha = 0;
    ClipFixture::place(root, "under", typed, 1, 3, {250, 0});
    ClipFixture::place(root, "cover", plain, 1, 3, {300, 0});
    stage = std::make_unique<Stage>(root);
    stage->start();
    stage->root()->stop();
  }
  Clip& at(const char* path) { return stage->at(path); }
};

TEST(Focus, OnlyAnEditableFieldTakesIt) {
  Fields s;
  EXPECT_EQ(s.stage->focusedField(), nullptr);
  s.stage->focus(s.at("answer"));
  EXPECT_EQ(s.stage->focusedField(), &s.at("answer"));
  // A display field and a plain clip take no focus, and leave it where it was.
  s.stage->focus(s.at("label"));
  s.stage->focus(s.at("plain"));
  EXPECT_EQ(s.stage->focusedField(), &s.at("answer"));
  auto revision = s.stage->revision();
  s.stage->clearFocus();
  EXPECT_EQ(s.stage->focusedField(), nullptr);
  EXPECT_GT(s.stage->revision(), revision);  // the caret goes: a change to draw
}

TEST(Focus, AFieldTheLearnerCannotReachTakesNoTyping) {
  Fields s;
  for (const char* path : {"faded", "under"}) {
    s.stage->focus(s.at(path));
    EXPECT_EQ(s.stage->focusedField(), nullptr) << path;
  }
  s.at("cover").setVisible(false);
  EXPECT_EQ(s.stage->focusedField(), &s.at("under"));  // uncovered, it has the focus again
  s.at("under").setVisible(false);
  EXPECT_EQ(s.stage->focusedField(), nullptr);
}

TEST(Focus, IsKeptByPathWhileTheFieldIsGoneAndMadeAnew) {
  Fields s;
  s.stage->focus(s.at("answer"));
  s.stage->root()->gotoAndStop(3);  // the field is discarded
  EXPECT_EQ(s.stage->find("answer"), nullptr);
  EXPECT_EQ(s.stage->focusedField(), nullptr);
  s.stage->root()->gotoAndStop(1);  // and made anew
  EXPECT_EQ(s.stage->focusedField(), &s.at("answer"));
}

}  // namespace
