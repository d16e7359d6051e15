// Pointer dispatch: bubbling clicks, over/out and roll over/out, handler identity, hit-testing.
#include <gtest/gtest.h>

#include "clip_fixture.h"

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;
using timeline::Stage;

namespace {

// The context handed to the handlers below: they append to lines, and failMidway also needs stage,
// to make a go-to from inside a handler.
struct Trace {
  Stage* stage = nullptr;
  std::vector<std::string> lines;
};

// The switch has no default, so a compiler can warn when an enumerator is left out.
const char* typeName(PointerEventType t) {
  switch (t) {
    case PointerEventType::Click:
      return "click";
    case PointerEventType::RollOver:
      return "rollOver";
    case PointerEventType::RollOut:
      return "rollOut";
    case PointerEventType::MouseOver:
      return "mouseOver";
    case PointerEventType::MouseOut:
      return "mouseOut";
    case PointerEventType::ThumbDrag:
      return "drag";
  }
  return "?";
}

// Writes the type, the clip whose handler is running, then "<" and the clip the event is aimed at:
// "click a/b <a/b/c" is a click on c heard at b.
void record(Trace& t, const PointerEvent& e, int) {
  t.lines.push_back(std::string(typeName(e.type)) + " " + e.currentTarget->path() + " <" +
                    e.target->path());
}

// Writes the registered argument in place of the event type, to tell apart registrations that
// share a function and a context.
void recordTwice(Trace& t, const PointerEvent& e, int tag) {
  t.lines.push_back("tag" + std::to_string(tag) + " " + e.currentTarget->path());
}

void failMidway(Trace& t, const PointerEvent& e, int) {
  t.lines.push_back("before " + e.currentTarget->path());
  // The unknown label makes this throw, which leaves the handler, so the "after" line must not
  // turn up in a trace.
  t.stage->at("a").gotoAndStop("no-such-label");
  t.lines.push_back("after " + e.currentTarget->path());
}

// root > a > b > c, each with a 100 × 100 box at the origin of its parent, c on top.
struct Nest {
  // Members are destroyed in reverse order, so the definitions outlive the stage built from them.
  ClipFixture f;
  std::unique_ptr<Stage> stage;
  Trace trace;

  Nest() {
    auto& root = f.def("root", 1);
    auto& a = f.def("a", 3);
    auto& b = f.def("b", 1);
    auto& c = f.def("c", 1);
    for (auto* d : {&a, &b, &c})
      ClipFixture::box(*d, {0, 0, 100, 100});
    ClipFixture::place(b, "c", c, 1, 1);
    ClipFixture::place(a, "b", b, 1, 3);
    ClipFixture::place(root, "a", a, 1, 1);
    stage = std::make_unique<Stage>(root);
    stage->start();
    trace.stage = stage.get();
  }
  Clip& at(const char* p) { return stage->at(p); }
  void listen(PointerEventType type, std::initializer_list<const char*> paths) {
    // Every path gets an equal handler. Equal ones merge only within one clip's list for one event
    // type, so a bubbling event still leaves a line for each clip.
    for (const char* p : paths)
      at(p).on(type, PointerHandler(&record, trace));
  }
};

TEST(Click, BubblesFromTheTargetThroughEveryContainerInnermostFirst) {
  Nest n;
  // Registered out of bubbling order on purpose: the expected order can then come only from the
  // containers, not from the order of registration.
  n.listen(PointerEventType::Click, {"a", "a/b", "a/b/c", "/"});
  n.stage->click(n.at("a/b/c"));
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"click a/b/c <a/b/c", "click a/b <a/b/c",
                                                     "click a <a/b/c", "click / <a/b/c"}));
}

TEST(Click, SameHandlerRegisteredTwiceRunsOnceButAnotherArgumentIsAnotherHandler) {
  Nest n;
  Clip& c = n.at("a/b/c");
  c.on(PointerEventType::Click, PointerHandler(&recordTwice, n.trace, 1));
  c.on(PointerEventType::Click, PointerHandler(&recordTwice, n.trace, 1));
  c.on(PointerEventType::Click, PointerHandler(&recordTwice, n.trace, 2));
  n.stage->click(c);
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"tag1 a/b/c", "tag2 a/b/c"}));
  // A handler is matched by function, context and argument, so a newly built equal one removes it.
  // One call is enough, as the second registration added nothing.
  c.off(PointerEventType::Click, PointerHandler(&recordTwice, n.trace, 1));
  n.trace.lines.clear();
  n.stage->click(c);
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"tag2 a/b/c"}));
}

TEST(Click, FailingGoToSkipsOnlyTheRestOfThatHandler) {
  Nest n;
  n.at("a/b").on(PointerEventType::Click, PointerHandler(&failMidway, n.trace));
  n.at("a/b").on(PointerEventType::Click, PointerHandler(&recordTwice, n.trace, 7));
  n.listen(PointerEventType::Click, {"a"});
  n.stage->click(n.at("a/b/c"));
  // The failure ends failMidway after its first line. The next handler on the same clip and the
  // one on its container still run, and click itself does not throw.
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"before a/b", "tag7 a/b", "click a <a/b/c"}));
}

TEST(Click, HandlerThatDiscardsItsOwnContainerFinishesTheBubbleSafely) {
  Nest n;
  struct Ctx {
    Stage* stage;
    Trace* trace;
  } ctx{n.stage.get(), &n.trace};
  // The handler gets its state through ctx, a local that must live until the click is over. It
  // writes no line itself, so the trace holds only what a heard.
  n.at("a/b/c").on(
      PointerEventType::Click,
      PointerHandler(
          +[](Ctx& x, const PointerEvent&, int) { x.stage->at("a").gotoAndStop(3); }, ctx));
  n.listen(PointerEventType::Click, {"a"});
  n.stage->click(n.at("a/b/c"));  // b and c are made anew by a's move; the old ones must stay valid
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"click a <a/b/c"}));
}

TEST(Pointer, OverAndOutBubbleWhileRollFiresOnClipsEnteringOrLeavingTheChain) {
  Nest n;
  for (auto t : {PointerEventType::RollOver, PointerEventType::RollOut, PointerEventType::MouseOver,
                 PointerEventType::MouseOut}) {
    n.listen(t, {"a", "a/b", "a/b/c"});
  }
  n.stage->pointerOver(&n.at("a/b/c"));
  // Roll-overs come first, from the outermost clip inwards, each aimed at the clip itself. The
  // mouse-over then bubbles outwards, aimed at c throughout.
  EXPECT_EQ(n.trace.lines,
            (std::vector<std::string>{"rollOver a <a", "rollOver a/b <a/b", "rollOver a/b/c <a/b/c",
                                      "mouseOver a/b/c <a/b/c", "mouseOver a/b <a/b/c",
                                      "mouseOver a <a/b/c"}));
  n.trace.lines.clear();
  // The stage remembers the clip from the last call, so each step here builds on the one before.
  // The mouse-out and mouse-over still bubble through a and b, but neither rolls over again, since
  // both were already in the chain.
  n.stage->pointerOver(&n.at("a/b"));  // from c to its container: only c rolls out
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"mouseOut a/b/c <a/b/c", "mouseOut a/b <a/b/c",
                                                     "mouseOut a <a/b/c", "rollOut a/b/c <a/b/c",
                                                     "mouseOver a/b <a/b", "mouseOver a <a/b"}));
  n.trace.lines.clear();
  // Null means the pointer is over no clip. Roll-outs run from the innermost clip outwards, the
  // reverse of roll-overs.
  n.stage->pointerOver(nullptr);
  EXPECT_EQ(n.trace.lines, (std::vector<std::string>{"mouseOut a/b <a/b", "mouseOut a <a/b",
                                                     "rollOut a/b <a/b", "rollOut a <a"}));
}

TEST(HitTest, InnermostVisibleClipThatTakesPointerEvents) {
  Nest n;
  EXPECT_EQ(n.stage->hitTest({50, 50}), &n.at("a/b/c"));
  EXPECT_EQ(n.stage->hitTest({150, 50}), nullptr);
  n.at("a/b/c").setPointerEvents(false);  // passed through to what lies beneath
  EXPECT_EQ(n.stage->hitTest({50, 50}), &n.at("a/b"));
  // Hiding b takes its contents along: c is no longer shown, though its own visible flag was not
  // touched.
  n.at("a/b").setVisible(false);
  EXPECT_EQ(n.stage->hitTest({50, 50}), &n.at("a"));
  EXPECT_FALSE(n.stage->shownOnScreen(n.at("a/b/c")));
}

TEST(StageReading, WithinFollowsContainersAndShownAlphaMultipliesTheirs) {
  Nest n;
  Clip& c = n.at("a/b/c");
  // A clip counts as within itself, while null is within nothing.
  EXPECT_TRUE(Stage::within(&c, &c));
  EXPECT_TRUE(Stage::within(&c, &n.at("a")));
  EXPECT_TRUE(Stage::within(&c, n.stage->root()));
  EXPECT_FALSE(Stage::within(&n.at("a"), &c));
  EXPECT_FALSE(Stage::within(nullptr, &c));

  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& panel = f.def("panel", 1);
  auto& label = f.def("label", 1);
  ClipFixture::place(panel, "label", label, 1, 1);
  // The alpha belongs to the placement just added to panel, so this is the label's 0.5; the 0.4
  // set on the root's placement is the panel's. The label is therefore shown at 0.4 x 0.5 = 0.2.
  panel.placements.back().keys.front().alpha = 0.5;
  ClipFixture::place(root, "panel", panel, 1, 1);
  root.placements.back().keys.front().alpha = 0.4;
  Stage stage(root);
  stage.start();
  EXPECT_DOUBLE_EQ(Stage::shownAlpha(*stage.root()), 1);
  EXPECT_DOUBLE_EQ(Stage::shownAlpha(stage.at("panel")), 0.4);
  EXPECT_DOUBLE_EQ(Stage::shownAlpha(stage.at("panel/label")), 0.2);
}

TEST(HitTest, FollowsPlacementOffsetsAndScale) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& button = f.def("button", 1);
  ClipFixture::box(button, {0, 0, 10, 10});
  ClipFixture::place(root, "button", button, 1, 1, {200, 100, 0, 0});
  // The 10 wide box now covers x from 200 to 240. A point at 235 lies 35 / 4 = 8.75 into the
  // button's own box and hits; 245 gives 11.25 and misses.
  root.placements.back().keys.front().scaleX = 4;
  Stage stage(root);
  stage.start();
  Clip& b = stage.at("button");
  EXPECT_EQ(stage.hitTest({235, 105}), &b);
  EXPECT_EQ(stage.hitTest({245, 105}), nullptr);
  // Bounds are in stage coordinates, with offset and scale applied: the width becomes 40, while
  // the height stays 10 because only scaleX was changed.
  timeline::Rect r = stage.bounds(b);
  EXPECT_DOUBLE_EQ(r.x, 200);
  EXPECT_DOUBLE_EQ(r.w, 40);
  EXPECT_DOUBLE_EQ(r.h, 10);
}

}  // namespace
