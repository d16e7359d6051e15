// The playhead rules every cue relies on: entering frames, go-tos, steps, the tick and children.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clip_fixture.h"

using timeline::Clip;
using timeline::CueFailure;
using timeline::Stage;

namespace {

// One action on a ten-frame clip: where the playhead starts, what is done to it, and the frame,
// play state and cue run that must follow.
struct GoToCase {
  const char* name;
  int startFrame;
  bool startPlaying;
  std::function<void(Clip&)> action;
  int frame;
  bool playing;
  bool cueRan;  // the cue of the frame the clip ends on ran because of the action
};

class GoToRules : public ::testing::TestWithParam<GoToCase> {};

TEST_P(GoToRules, EnterOnlyWhenTheFrameChanges) {
  const GoToCase& c = GetParam();
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& clip = f.def("clip", 10);
  ClipFixture::label(clip, 4, "four");
  ClipFixture::place(root, "clip", clip, 1, 1);
  Stage stage(root);
  // A cue on each of the ten frames makes any entry visible in the log, including one into a frame
  // the clip should have passed over.
  for (int frame = 1; frame <= 10; ++frame)
    f.cue(stage, "clip", frame);
  stage.start();
  Clip& k = stage.at("clip");
  // On frame 1 this changes no frame and only stops the clip, which gives each case a known play
  // state before `play()` is applied.
  k.gotoAndStop(c.startFrame);
  if (c.startPlaying) k.play();
  // Drops what the start and the set-up logged, so that the rest comes from the action alone.
  f.log.clear();
  c.action(k);
  EXPECT_EQ(k.currentFrame(), c.frame);
  EXPECT_EQ(k.playing(), c.playing);
  EXPECT_EQ(!f.log.empty(), c.cueRan);
  if (c.cueRan) {
    // Exactly one entry: going from 1 to 5 enters frame 5 and none of the frames between.
    EXPECT_EQ(f.log, std::vector<std::string>{"clip@" + std::to_string(c.frame)});
  }
}

// The pairs differ in one point each. A go-to to the shown frame sets the play state but runs no
// cue, whether it is given as a number or as a label. Steps stop a playing clip even at the ends,
// where they stay put: `nextFrame()` on frame 10 does not wrap to 1, unlike a tick.
INSTANTIATE_TEST_SUITE_P(
    Clip, GoToRules,
    ::testing::Values(
        GoToCase{"gotoAndPlayOtherFrame", 1, false, [](Clip& k) { k.gotoAndPlay(5); }, 5, true,
                 true},
        GoToCase{"gotoAndStopOtherFrame", 1, true, [](Clip& k) { k.gotoAndStop(5); }, 5, false,
                 true},
        GoToCase{"gotoAndPlaySameFrameOnlyPlays", 5, false, [](Clip& k) { k.gotoAndPlay(5); }, 5,
                 true, false},
        GoToCase{"gotoAndStopSameFrameOnlyStops", 5, true, [](Clip& k) { k.gotoAndStop(5); }, 5,
                 false, false},
        GoToCase{"gotoLabel", 1, false, [](Clip& k) { k.gotoAndStop("four"); }, 4, false, true},
        GoToCase{"gotoLabelShown", 4, true, [](Clip& k) { k.gotoAndStop("four"); }, 4, false,
                 false},
        GoToCase{"nextEntersAndStops", 3, true, [](Clip& k) { k.nextFrame(); }, 4, false, true},
        GoToCase{"prevEntersAndStops", 3, true, [](Clip& k) { k.prevFrame(); }, 2, false, true},
        GoToCase{"nextAtLastStaysAndStops", 10, true, [](Clip& k) { k.nextFrame(); }, 10, false,
                 false},
        GoToCase{"prevAtFirstStaysAndStops", 1, true, [](Clip& k) { k.prevFrame(); }, 1, false,
                 false},
        GoToCase{"playChangesNoFrame", 3, false, [](Clip& k) { k.play(); }, 3, true, false},
        GoToCase{"stopLeavesTheFrame", 3, true, [](Clip& k) { k.stop(); }, 3, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The target is checked before anything is set. That is why the clip, stopped on frame 3, is still
// there and still stopped after two failed calls that would have set it playing. Both sides of the
// range 1 to 5 are tried.
TEST(ClipRules, FailedGoToChangesNothingAndThrows) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& clip = f.def("clip", 5);
  ClipFixture::place(root, "clip", clip, 1, 1);
  Stage stage(root);
  stage.start();
  Clip& k = stage.at("clip");
  k.gotoAndStop(3);
  EXPECT_THROW(k.gotoAndPlay("nowhere"), CueFailure);
  EXPECT_THROW(k.gotoAndPlay(6), CueFailure);
  EXPECT_THROW(k.gotoAndStop(0), CueFailure);
  EXPECT_THROW(stage.at("clip/none"), CueFailure);
  EXPECT_EQ(k.currentFrame(), 3);
  EXPECT_FALSE(k.playing());
  // "/" is the root's own path, the one its cues are registered and logged under.
  EXPECT_EQ(stage.find("/"), stage.root());
}

// A label does not carry on to the frames after it, so logic that compares the current label finds
// "t1" on frame 2 and no longer on frame 3.
TEST(ClipRules, CurrentLabelIsOnlyTheFramesOwn) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& clip = f.def("clip", 5);
  ClipFixture::label(clip, 2, "t1");
  ClipFixture::place(root, "clip", clip, 1, 1);
  Stage stage(root);
  stage.start();
  Clip& k = stage.at("clip");
  EXPECT_EQ(k.currentLabel(), "");
  k.nextFrame();
  EXPECT_EQ(k.currentLabel(), "t1");
  k.nextFrame();
  EXPECT_EQ(k.currentLabel(), "");
}

// Frame 1 is entered twice, at the start and on the third tick, when the clip wraps from frame 3.
// A fourth tick shows that it plays on after the wrap.
TEST(Tick, PlayingClipsAdvanceAndWrap) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& clip = f.def("clip", 3);
  ClipFixture::place(root, "clip", clip, 1, 1);
  Stage stage(root);
  f.cue(stage, "clip", 1);
  stage.start();
  EXPECT_EQ(f.log, std::vector<std::string>{"clip@1"});
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    stage.tick();
    frames.push_back(stage.at("clip").currentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"clip@1", "clip@1"}));  // the wrap entered frame 1 again
}

TEST(Tick, ClipMovedOrSetPlayingDuringACueMovesOnFromTheNextTick) {
  // a (played first) sends b elsewhere and sets c playing; neither may also advance this tick.
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& a = f.def("a", 5);
  auto& b = f.def("b", 20);
  auto& c = f.def("c", 20);
  ClipFixture::place(root, "a", a, 1, 1);
  ClipFixture::place(root, "b", b, 1, 1);
  ClipFixture::place(root, "c", c, 1, 1);
  Stage stage(root);
  // Runs in the middle of the first tick, while b and c still have their turn to come.
  f.cue(stage, "a", 2, [&](Clip&) {
    stage.at("b").gotoAndPlay(10);
    stage.at("c").play();
  });
  // Brings c to rest at the start, so that only a's cue can set it playing.
  f.cue(stage, "c", 1, [](Clip& self) { self.stop(); });
  stage.start();
  stage.tick();
  EXPECT_EQ(stage.at("a").currentFrame(), 2);
  EXPECT_EQ(stage.at("b").currentFrame(), 10);  // not 11
  EXPECT_EQ(stage.at("c").currentFrame(), 1);   // set playing, but not moved this tick
  // From here both advance normally, b from 10 to 11 and c from 1 to 2.
  stage.tick();
  EXPECT_EQ(stage.at("b").currentFrame(), 11);
  EXPECT_EQ(stage.at("c").currentFrame(), 2);
}

// Within a tick a parent runs before its child, and the child before the parent's next sibling.
// This is the reverse of creation, where children run their first cues before the parent's.
TEST(Tick, TwoClipsEnteringCueFramesInOneTickRunInPreOrder) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& holder = f.def("holder", 3);
  auto& inner = f.def("inner", 3);
  auto& later = f.def("later", 3);
  // The span covers all three of holder's frames, so inner is kept, and not made anew, when holder
  // moves to frame 2.
  ClipFixture::place(holder, "inner", inner, 1, 3);
  ClipFixture::place(root, "holder", holder, 1, 1);
  ClipFixture::place(root, "later", later, 1, 1);
  Stage stage(root);
  // Registered in the opposite order to the one expected, so the log can only follow the tree.
  f.cue(stage, "later", 2);
  f.cue(stage, "holder/inner", 2);
  f.cue(stage, "holder", 2);
  stage.start();
  stage.tick();
  EXPECT_EQ(f.log, (std::vector<std::string>{"holder@2", "holder/inner@2", "later@2"}));
}

// Whether a clip advances is decided at its turn and not when the tick begins. b was playing, but
// a is placed before it and stops it from its frame-2 cue, so b never leaves frame 1.
TEST(Tick, ClipStoppedEarlierInTheTickDoesNotAdvance) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& a = f.def("a", 5);
  auto& b = f.def("b", 5);
  ClipFixture::place(root, "a", a, 1, 1);
  ClipFixture::place(root, "b", b, 1, 1);
  Stage stage(root);
  f.cue(stage, "a", 2, [&](Clip&) { stage.at("b").stop(); });
  stage.start();
  stage.tick();
  EXPECT_EQ(stage.at("b").currentFrame(), 1);
}

TEST(Children, MadeInDepthOrderBeforeTheParentsCue) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& kid = f.def("kid", 2);
  // Two placements share one definition and still make two separate clips, told apart by name.
  ClipFixture::place(root, "first", kid, 1, 1);
  ClipFixture::place(root, "second", kid, 1, 1);
  Stage stage(root);
  f.cue(stage, "/", 1);
  f.cue(stage, "second", 1, [&](Clip&) {
    // A child's first cue sees the siblings made before it, not those after.
    EXPECT_NE(stage.find("first"), nullptr);
  });
  // When this runs, the second placement has no clip yet, so a lookup from a first cue may find
  // nothing for a later sibling.
  f.cue(stage, "first", 1, [&](Clip&) { EXPECT_EQ(stage.find("second"), nullptr); });
  stage.start();
  EXPECT_EQ(f.log, (std::vector<std::string>{"first@1", "second@1", "/@1"}));
}

// A child lives as long as its parent stays within the placement's span, here frames 2 to 3.
// Inside it the child keeps its frame and handlers; once the parent leaves, the child is gone, and
// coming back makes a fresh one on frame 1.
TEST(Children, LeftAndEnteredAgainComesBackNewWithoutItsHandlers) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& menu = f.def("menu", 3);
  auto& tab = f.def("tab", 10);
  ClipFixture::place(menu, "tab", tab, 2, 3);
  ClipFixture::place(root, "menu", menu, 1, 1);
  Stage stage(root);
  int clicks = 0;
  struct Counter {
    int& n;
  } counter{clicks};
  stage.start();
  Clip& m = stage.at("menu");
  m.gotoAndStop(2);
  // Only good until the parent leaves the span. After that the test looks the child up by path
  // again, as code holding a clip pointer must.
  Clip* first = stage.find("menu/tab");
  ASSERT_NE(first, nullptr);
  first->on(timeline::PointerEventType::Click,
            timeline::PointerHandler(
                +[](Counter& c, const timeline::PointerEvent&, int) { ++c.n; }, counter));
  // The menu is stopped, so the two ticks move only the tab, from frame 1 to 3. A frame other than
  // 1 is needed to tell a kept child from a new one.
  stage.tick();
  stage.tick();
  EXPECT_EQ(stage.at("menu/tab").currentFrame(), 3);
  m.gotoAndStop(3);  // still inside the span: the same child
  EXPECT_EQ(stage.at("menu/tab").currentFrame(), 3);
  m.gotoAndStop(1);  // leaves the span
  EXPECT_EQ(stage.find("menu/tab"), nullptr);
  m.gotoAndStop(2);
  Clip& again = stage.at("menu/tab");
  EXPECT_EQ(again.currentFrame(), 1);
  EXPECT_TRUE(again.playing());
  // The handler was added to the discarded clip, so a click on its successor must not reach the
  // counter.
  stage.click(again);
  EXPECT_EQ(clicks, 0);
}

TEST(Children, ChildCueThatMovesItsParentEndsTheParentsEntry) {
  // The child's first cue sends the parent to frame 3: the parent's frame-2 cue must not run.
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& parent = f.def("parent", 3);
  auto& kid = f.def("kid", 1);
  ClipFixture::place(parent, "kid", kid, 2, 3);
  ClipFixture::place(root, "parent", parent, 1, 1);
  Stage stage(root);
  // This runs inside the parent's own entry into frame 2. The nested go-to enters frame 3
  // completely and logs "parent@3"; the kid's span includes frame 3, so it is not made again and
  // its cue does not repeat. Back in the outer entry, the parent is no longer on frame 2 and the
  // entry ends there.
  f.cue(stage, "parent/kid", 1, [&](Clip&) { stage.at("parent").gotoAndStop(3); });
  f.cue(stage, "parent", 2);
  f.cue(stage, "parent", 3);
  stage.start();
  stage.at("parent").gotoAndStop(2);
  EXPECT_EQ(stage.at("parent").currentFrame(), 3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"parent/kid@1", "parent@3"}));
}

// A lookup that finds nothing throws, and the stage contains the exception at the border of the
// cue. The rest of a's cue is skipped, but the tick goes on and b still enters its frame. An error
// in one clip's logic therefore does not reach the caller of `tick()`.
TEST(Cues, FailingStepEndsOnlyItsOwnCue) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& a = f.def("a", 3);
  auto& b = f.def("b", 3);
  ClipFixture::place(root, "a", a, 1, 1);
  ClipFixture::place(root, "b", b, 1, 1);
  Stage stage(root);
  bool reachedAfterFailure = false;
  f.cue(stage, "a", 2, [&](Clip&) {
    stage.at("missing").play();
    reachedAfterFailure = true;
  });
  f.cue(stage, "b", 2);
  stage.start();
  stage.tick();
  EXPECT_FALSE(reachedAfterFailure);
  EXPECT_EQ(f.log, (std::vector<std::string>{"a@2", "b@2"}));
}

// Visibility affects only what is shown. Two ticks take the hidden clip from frame 1 to 3 and its
// cue runs as usual, so hiding a clip is no way to pause it.
TEST(Cues, HiddenClipStillPlaysAndRunsItsCues) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& a = f.def("a", 3);
  ClipFixture::place(root, "a", a, 1, 1);
  Stage stage(root);
  f.cue(stage, "a", 3);
  stage.start();
  stage.at("a").setVisible(false);
  stage.tick();
  stage.tick();
  EXPECT_EQ(f.log, std::vector<std::string>{"a@3"});
}

// The clash is found at registration, before the stage starts and although no clip named "a"
// exists. One path and frame therefore have one cue, and neither a silent overwrite nor an unclear
// running order can arise.
TEST(Cues, SecondCueOnOneFrameIsRefused) {
  ClipFixture f;
  Stage stage(f.def("root", 1));
  stage.cues().add("a", 1, [](Clip&) {});
  EXPECT_THROW(stage.cues().add("a", 1, [](Clip&) {}), std::logic_error);
}

// Two conditions must hold together: the clip plays, and its frame lies within the sound's length,
// 8 of the clip's 10 frames here. The jump count tells a go-to, after which the sound has to be
// placed anew, from ordinary advance.
TEST(StreamSound, HeardOnlyWhilePlayingWithinTheRecording) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& track = f.def("track", 10);
  track.sound = timeline::StreamSoundDef{"t.opus", 8};
  ClipFixture::place(root, "track", track, 1, 1);
  Stage stage(root);
  // Holds the track on frame 1, which is within the recording, so the silence checked first comes
  // from the stop alone.
  f.cue(stage, "track", 1, [](Clip& self) { self.stop(); });
  stage.start();
  Clip& t = stage.at("track");
  ASSERT_EQ(stage.soundClips().size(), 1u);
  EXPECT_FALSE(Stage::soundHeard(t));
  // Read before the go-to, because only the difference matters and not how many jumps the start
  // has counted.
  unsigned jumps = t.jumpCount();
  t.gotoAndPlay(7);
  EXPECT_TRUE(Stage::soundHeard(t));
  EXPECT_EQ(t.jumpCount(), jumps + 1);
  stage.tick();
  EXPECT_TRUE(Stage::soundHeard(t));    // frame 8, the recording's last
  EXPECT_EQ(t.jumpCount(), jumps + 1);  // moving on is not a jump
  stage.tick();
  EXPECT_FALSE(Stage::soundHeard(t));  // frame 9: past the recording
  t.stop();
  EXPECT_FALSE(Stage::soundHeard(t));
}

// A line asked for before its sound has arrived starts once it has: the clip waits on the frame
// it would be heard from, and a clip on another file, or one not heard, moves on as ever.
TEST(StreamSound, HeardClipWaitsWhileItsFileIsArriving) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& track = f.def("track", 10);
  track.sound = timeline::StreamSoundDef{"late.opus", 8};
  auto& other = f.def("other", 10);
  other.sound = timeline::StreamSoundDef{"here.opus", 8};
  ClipFixture::place(root, "track", track, 1, 1);
  ClipFixture::place(root, "other", other, 1, 1);
  Stage stage(root);
  bool arrived = false;
  std::vector<std::string> asked;
  stage.setSoundArriving([&](const std::string& file) {
    asked.push_back(file);
    return file == "late.opus" && !arrived;
  });
  stage.start();
  Clip& t = stage.at("track");
  Clip& o = stage.at("other");
  EXPECT_TRUE(stage.soundArriving("late.opus"));
  EXPECT_FALSE(stage.soundArriving("here.opus"));
  stage.tick();
  stage.tick();
  EXPECT_EQ(t.currentFrame(), 1);
  EXPECT_TRUE(t.playing());
  EXPECT_EQ(o.currentFrame(), 3);
  arrived = true;
  stage.tick();  // the sound back end starts the line from frame 1 after this tick
  EXPECT_EQ(t.currentFrame(), 1);
  stage.tick();
  EXPECT_EQ(t.currentFrame(), 2);
  // Past its recording the clip no longer waits for the sound.
  arrived = false;
  t.gotoAndPlay(9);
  asked.clear();
  stage.tick();
  EXPECT_EQ(t.currentFrame(), 10);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "late.opus"), 0);
}

TEST(StreamSound, NothingWaitsUnlessTheStageIsToldWhatIsArriving) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& track = f.def("track", 10);
  track.sound = timeline::StreamSoundDef{"t.opus", 8};
  ClipFixture::place(root, "track", track, 1, 1);
  Stage stage(root);
  stage.start();
  EXPECT_FALSE(stage.soundArriving("t.opus"));
  stage.tick();
  EXPECT_EQ(stage.at("track").currentFrame(), 2);
}

TEST(StreamSound, DiscardedClipLeavesTheList) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& holder = f.def("holder", 2);
  auto& track = f.def("track", 10);
  track.sound = timeline::StreamSoundDef{"t.opus", 10};
  ClipFixture::place(holder, "track", track, 1, 1);
  ClipFixture::place(root, "holder", holder, 1, 1);
  Stage stage(root);
  stage.start();
  EXPECT_EQ(stage.soundClips().size(), 1u);
  // The track is placed on holder's frame 1 only, so this step discards it; a list that kept it
  // would point to a clip that no longer exists.
  stage.at("holder").gotoAndStop(2);
  EXPECT_TRUE(stage.soundClips().empty());
}

}  // namespace

// A hover look: play on from rest runs into the highlighted frame and rests there, play on again
// runs back through the wrap to the plain frame and rests; the logic's cue on a stop frame still
// runs after the stop, so it may play the clip on.
TEST(ClipRules, StopFramesStopTheClipAsItEntersThem) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& hover = f.def("hover", 8);
  // Set before the stage is built, so that frame 1 already acts as a stop frame when the clip is
  // made.
  hover.stopFrames = {1, 5};
  ClipFixture::place(root, "hover", hover, 1, 1);
  Stage stage(root);
  f.cue(stage, "hover", 5);
  stage.start();
  Clip& k = stage.at("hover");
  EXPECT_FALSE(k.playing()) << "frame 1 stops the clip as it comes into being";
  k.play();
  // Four ticks lead from 1 to 5; the other six show that the clip stays there. The single log
  // entry below confirms that resting on a frame does not enter it again.
  for (int i = 0; i < 10; ++i)
    stage.tick();
  EXPECT_EQ(k.currentFrame(), 5);
  EXPECT_FALSE(k.playing());
  EXPECT_EQ(f.log, std::vector<std::string>{"hover@5"});
  // A stop frame acts on entry only, so `play()` gets the clip away from it: 6, 7, 8, then the
  // wrap to 1, where it stops again.
  k.play();
  for (int i = 0; i < 10; ++i)
    stage.tick();
  EXPECT_EQ(k.currentFrame(), 1);
  EXPECT_FALSE(k.playing());
  k.gotoAndPlay(3);
  // Two ticks, 3 to 4 to 5. Passing through `gotoAndPlay` does not exempt the clip from the next
  // stop.
  stage.tick();
  stage.tick();
  EXPECT_EQ(k.currentFrame(), 5) << "a go-to-and-play runs on into the next stop frame";
  EXPECT_FALSE(k.playing());
}

// A stopping cue stops its clip before its own steps, which may play it on; where the clip will
// next stop is known before it gets there, from stopping cues and its definition's stop frames
// alike, and a cue that does not stop is no stop.
TEST(ClipRules, StopCuesStopFirstAndTheNextStopIsKnownAhead) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& track = f.def("track", 20);
  track.stopFrames = {6};
  ClipFixture::place(root, "track", track, 1, 1);
  Stage stage(root);
  stage.cues().addStop("track", 1);
  stage.cues().addStop("track", 12, [](Clip& self) {
    EXPECT_FALSE(self.playing()) << "stopped before the cue's own steps";
    self.play();
  });
  stage.cues().addStop("track", 9);
  f.cue(stage, "track", 3);
  stage.start();
  Clip& t = stage.at("track");
  EXPECT_FALSE(t.playing()) << "frame 1's stopping cue";
  const struct {
    int frame;
    int nextStop;
  } cases[] = {{1, 6}, {2, 6}, {5, 6}, {6, 9}, {8, 9}, {9, 12}, {11, 12}, {12, 0}, {20, 0}};
  for (const auto& c : cases) {
    t.gotoAndStop(c.frame);
    EXPECT_EQ(t.nextStopFrame(), c.nextStop) << "from frame " << c.frame;
  }
  t.gotoAndPlay(10);
  stage.tick();
  stage.tick();
  EXPECT_EQ(t.currentFrame(), 12);
  EXPECT_TRUE(t.playing()) << "the cue played it on after the stop";
  EXPECT_THROW(stage.cues().addStop("track", 3), std::logic_error) << "frame 3 has its cue";
}

// The frame loop sleeps while the stage is at rest, and draws only when the revision moved: a
// tick that changes nothing must say so, and one that changes anything must not.
TEST(Tick, AtRestOnlyAfterATickThatChangedNothing) {
  struct Case {
    const char* name;
    int childFrames;
    bool cueOnFrame1;
    int stopFrame;  // 0: none
    std::vector<bool> atRestAfterEachTick;
  };
  // Playing alone does not keep the stage awake: a single frame without a cue has nothing to
  // change. With a cue it does, since the frame is entered anew on each tick. In the last row the
  // first tick still moves the clip from 1 to 2, so rest is reported only after the second.
  const Case cases[] = {
      {"one frame playing, no cue", 1, false, 0, {true, true}},
      {"three frames playing", 3, false, 0, {false, false}},
      {"one frame with a cue runs it on every tick", 1, true, 0, {false, false}},
      {"two frames, stopping on the second", 2, false, 2, {false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipFixture f;
    auto& root = f.def("root", 1);
    auto& child = f.def("child", c.childFrames);
    if (c.stopFrame) child.stopFrames = {c.stopFrame};
    ClipFixture::place(root, "child", child, 1, 1);
    Stage stage(root);
    if (c.cueOnFrame1) f.cue(stage, "child", 1);
    stage.start();
    // Rest is the result of a tick, so a stage that has just started must not let the loop sleep
    // before its first one.
    EXPECT_FALSE(stage.atRest()) << "no tick yet";
    std::vector<bool> atRest;
    for (std::size_t i = 0; i < c.atRestAfterEachTick.size(); ++i) {
      stage.tick();
      atRest.push_back(stage.atRest());
    }
    EXPECT_EQ(atRest, c.atRestAfterEachTick);
  }
}

// Rest and revision are separate answers. Rest asks whether another tick may change anything, the
// revision whether the picture did, so a clip can keep the stage awake without causing a redraw.
TEST(Tick, AHandlerEndsTheRestAndOnlyVisibleChangesMoveTheRevision) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& still = f.def("still", 1);
  auto& ticker = f.def("ticker", 3);  // draws the same box on every frame
  ClipFixture::box(ticker, {0, 0, 10, 10});
  auto& blinker = f.def("blinker", 2);  // draws only on its first frame
  ClipFixture::box(blinker, {0, 0, 10, 10});
  // Narrows the box from both frames to the first, so that moving to frame 2 takes it off the
  // picture.
  blinker.graphics[0].frames = {1, 1};
  ClipFixture::place(root, "still", still, 1, 1);
  ClipFixture::place(root, "ticker", ticker, 1, 1);
  ClipFixture::place(root, "blinker", blinker, 1, 1);
  // Without this the two clips would play from the start and the stage would not come to rest on
  // the first tick.
  ticker.autoPlay = false;
  blinker.autoPlay = false;
  Stage stage(root);
  stage.start();
  stage.tick();
  ASSERT_TRUE(stage.atRest());
  auto revision = stage.revision();

  // The go-to names the frame already shown, so no frame changes and no cue could run; the new
  // play state alone has to end the rest.
  stage.at("ticker").gotoAndPlay(1);
  EXPECT_FALSE(stage.atRest()) << "set playing on the frame it shows, between ticks";
  stage.tick();
  EXPECT_EQ(stage.at("ticker").currentFrame(), 2);
  EXPECT_EQ(stage.revision(), revision) << "it looks the same on every frame";
  // Stopping gives the next tick nothing to do, which brings the stage back to rest before the
  // blinker is tried.
  stage.at("ticker").stop();
  stage.tick();
  EXPECT_TRUE(stage.atRest());

  // The blinker goes from frame 1 to 2 and loses its box, so this time the revision must move.
  stage.at("blinker").play();
  stage.tick();
  EXPECT_NE(stage.revision(), revision) << "its box went away";
  EXPECT_FALSE(stage.atRest());
}

void playTheCounter(Stage& stage, const timeline::PointerEvent&, int) {
  stage.at("counter").play();
}

// Looks that follow the clips' state are set once everything of a tick or an event has run: the
// settled handlers see the state that the cues and handlers left, once per tick or event, and a
// look they set ends the rest only for the tick that set it.
TEST(Tick, SettledHandlersRunOnceAfterEachTickAndEvent) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& counter = f.def("counter", 3);
  auto& mark = f.def("mark", 1);
  ClipFixture::box(counter, {0, 0, 10, 10});
  ClipFixture::place(root, "counter", counter, 1, 1);
  ClipFixture::place(root, "mark", mark, 1, 1);
  Stage stage(root);
  std::vector<int> seen;  // the counter's frame, as each settled run found it
  stage.cues().add("counter", 3, [](timeline::Clip& self) { self.stop(); });
  stage.onSettled([&] {
    seen.push_back(stage.at("counter").currentFrame());
    stage.at("mark").setVisible(!stage.at("counter").playing());
  });
  stage.start();
  stage.tick();
  stage.tick();  // frame 3 stops the counter: the mark shows
  EXPECT_TRUE(stage.at("mark").visible());
  EXPECT_FALSE(stage.atRest()) << "the mark changed in this tick";
  stage.tick();
  EXPECT_TRUE(stage.atRest());
  stage.at("counter").on(timeline::PointerEventType::Click,
                         timeline::PointerHandler(&playTheCounter, stage));
  stage.click(stage.at("counter"));
  EXPECT_FALSE(stage.at("mark").visible()) << "set as soon as the click's handlers ran";
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 3}));
}
