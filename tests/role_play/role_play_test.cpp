// "Take a part" on the real course: the learner's speaker plays on in silence while the other is
// heard, every frame and stop as without the part; each of the learner's lines opens the
// microphone for a turn that is kept; and every way out releases the microphone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_run.h"
#include "microphone_file.h"
#include "model_lines.h"
#include "role_play/lesson_parts.h"

namespace {

// Line 1 of lesson 1 on screen, its first hearing under way.
void onLessonOne(CourseRun& s) {
  s.run("tick 203\nclick lessons/lesson1\ntick\n");
}

// Lines 1 to 4 of lesson 1 by hand, each heard for a while: what plays, where, and what is heard,
// tick by tick.
std::vector<std::string> traceOfFourLines(CourseRun& s) {
  std::vector<std::string> trace;
  for (int line = 1; line <= 4; ++line) {
    for (int tick = 0; tick < 40; ++tick) {
      s.tick();
      trace.push_back(s.query("sound") + " / " + s.query("section mysound") + " / " +
                      s.query("heard"));
    }
    s.run("click nextb\n");
  }
  return trace;
}

std::string soundOf(const std::string& traceLine) {
  return traceLine.substr(0, traceLine.find(" / heard"));
}

TEST(RolePlay, TheLessonsSpeakersAreItsParts) {
  CourseRun s;
  EXPECT_EQ(role_play::lessonParts(s.course().lessonTexts(), 1),
            (std::vector<std::string>{"Tom", "Anna"}));
}

TEST(RolePlay, TakePartNamesEachSpeakerAndThenNone) {
  CourseRun s;
  onLessonOne(s);
  for (const char* label : {"You: Tom", "You: Anna", "Take a part", "You: Tom"}) {
    s.run("click takepartb\n");
    EXPECT_EQ(s.query("text takepartb/label"),
              "takepartb/label text=\"" + std::string(label) + "\"");
  }
}

TEST(RolePlay, TheLearnersLinesPlayOnInSilenceAndEveryFrameStaysTheSame) {
  CourseRun without;
  onLessonOne(without);
  std::vector<std::string> plain = traceOfFourLines(without);

  CourseRun with;
  onLessonOne(with);
  with.run("take-part Anna\n");
  std::vector<std::string> played = traceOfFourLines(with);

  ASSERT_EQ(plain.size(), played.size());
  int silent = 0, heard = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(soundOf(played[i]), soundOf(plain[i])) << "tick " << i;
    const bool annasLine = played[i].find("section=s2 ") != std::string::npos ||
                           played[i].find("section=s4 ") != std::string::npos;
    const bool playing = played[i].find("playing=1") != std::string::npos;
    if (annasLine && playing) {
      EXPECT_NE(played[i].find("heard none"), std::string::npos) << played[i];
      ++silent;
    } else {
      EXPECT_EQ(played[i], plain[i]) << "tick " << i;
      heard += played[i].find("heard mysound") != std::string::npos;
    }
  }
  EXPECT_GT(silent, 20);
  EXPECT_GT(heard, 20);
}

TEST(RolePlay, EachOfTheLearnersLinesRecordsATurnThatIsKept) {
  CourseRun s;
  onLessonOne(s);
  s.run("take-part Anna\ntick 30\n");
  EXPECT_FALSE(s.platform().headlessMicrophone().listening());  // Tom's line: not a turn
  EXPECT_EQ(s.query("text roleplaycard/title"), "roleplaycard/title text=\"Listen\"");
  s.run("click nextb\ntick\n");
  EXPECT_TRUE(s.platform().headlessMicrophone().listening());
  EXPECT_EQ(s.query("text roleplaycard/title"), "roleplaycard/title text=\"Your turn\"");
  EXPECT_EQ(s.query("text roleplaycard/line"),
            "roleplaycard/line text=\"Hi, Tom. My name is Anna. It's nice to meet you.\"");
  // The line's length and a second more: far fewer samples than that leave it open.
  s.run("mic 44100\ntick\n");
  EXPECT_TRUE(s.platform().headlessMicrophone().listening());
  s.run("mic 441000\ntick\n");
  EXPECT_FALSE(s.platform().headlessMicrophone().listening());
  EXPECT_EQ(s.query("text roleplaycard/turns"),
            "roleplaycard/turns text=\"Your part: Anna · turns kept: 1\"");
}

TEST(RolePlay, TheTextSwitchHidesTheTurnsWords) {
  CourseRun s;
  onLessonOne(s);
  s.run("take-part Anna\nclick s1a\nclick nextb\ntick\n");
  EXPECT_EQ(s.query("text roleplaycard/title"), "roleplaycard/title text=\"Your turn\"");
  EXPECT_EQ(s.query("text roleplaycard/line"), "roleplaycard/line text=\"\"");
}

// The card stands where the learner does not need to reach while taking a part: the text switch
// and the colours stay in sight and take their taps.
TEST(RolePlay, TheTurnsCardLeavesTheTextControlsReachable) {
  CourseRun s;
  onLessonOne(s);
  s.run("take-part Anna\nclick nextb\ntick\n");
  ASSERT_TRUE(s.stage().at("roleplaycard").visible());
  for (const char* control : {"s1a", "color"}) {
    timeline::Clip& clip = s.stage().at(control);
    EXPECT_EQ(s.stage().hitTest(s.stage().bounds(clip).centre()), &clip) << control;
  }
}

// With the line heard to its end, a taken part draws nothing more than the screen does without
// one: following the lines after every tick changes nothing shown while nothing moves.
TEST(RolePlay, ATakenPartRedrawsNothingWhileTheLineRests) {
  auto redrawsOverASecond = [](const char* taking) {
    CourseRun s;
    onLessonOne(s);
    s.run(std::string(taking) + "tick 400\n");
    EXPECT_EQ(s.query("section mysound"), "mysound section=s1 playing=0");
    const unsigned long long before = s.stage().revision();
    s.run("tick 24\n");
    return s.stage().revision() - before;
  };
  EXPECT_EQ(redrawsOverASecond("take-part Anna\n"), redrawsOverASecond(""));
}

// The slower repeat of the learner's own line is the part's speaker too: it speaks in silence,
// as long as ever, and the part goes on with a new turn; the other speaker's is heard.
TEST(RolePlay, TheSlowerRepeatOfTheLearnersLineIsSilent) {
  struct Case {
    const char* line;
    const char* steps;
    const char* slowed;
    bool turn;
  } cases[] = {
      {"Anna's line", "click nextb\ntick\n", "slowed mysound section=s2 speed=0.75 muted", true},
      {"Tom's line", "", "slowed mysound section=s1 speed=0.75", false},
  };
  for (const Case& c : cases) {
    CourseRun s;
    onLessonOne(s);
    s.run(std::string("take-part Anna\n") + c.steps + "tick 10\nclick slowb\ntick\n");
    EXPECT_EQ(s.query("slowed"), c.slowed) << c.line;
    EXPECT_EQ(s.query("text takepartb/label"), "takepartb/label text=\"You: Anna\"") << c.line;
    EXPECT_EQ(s.platform().headlessMicrophone().listening(), c.turn) << c.line;
  }
}

// "Say it" on the learner's own line during a part: the part steps aside, so the model is heard
// and the try is marked as ever, and the part's microphone and Say it's are never both open.
TEST(RolePlay, SayItWorksOnTheLearnersLineWithOneMicrophoneOpen) {
  CourseRun s;
  onLessonOne(s);
  s.run("take-part Anna\nclick nextb\ntick\n");
  ASSERT_EQ(s.platform().headlessMicrophone().listeners(), 1u);  // the turn
  s.run("say-it\ntick\n");
  EXPECT_EQ(s.query("heard"), "heard mysound");
  int ticks = 0;
  for (; ticks < 24 * 20 && s.query("show sayitb/label").find("frame=3") == std::string::npos;
       ++ticks) {
    EXPECT_LE(s.platform().headlessMicrophone().listeners(), 1u) << "tick " << ticks;
    s.tick();
  }
  ASSERT_EQ(s.platform().headlessMicrophone().listeners(), 1u);  // Say it's try
  MicrophoneFile said(ModelLines::built().audio.at(2));
  s.run("mic-file " + said.path() + "\ntick\nsay-it\n");
  EXPECT_EQ(s.query("heard-words"),
            "heard-words Heard: Hi, Tom, My, name, is, Anna, It's, nice, to, meet, you | Unclear: "
            "none");
  for (int tick = 0; tick < 24 * 20; ++tick) {
    EXPECT_FALSE(s.platform().headlessMicrophone().listening()) << "tick " << tick;
    s.tick();
  }
  EXPECT_EQ(s.query("text takepartb/label"), "takepartb/label text=\"You: Anna\"");
}

// Each way out, taken during a turn: the microphone is released and the track heard again.
TEST(RolePlay, EveryWayOutReleasesTheMicrophone) {
  struct Case {
    const char* way;
    const char* steps;
  } cases[] = {
      {"leaving the part", "take-part none\n"},
      {"another lesson", "click lessons/lesson2\ntick\n"},
      {"stop", "click stopb\ntick\n"},
      {"pause", "click puseb\ntick\n"},
      {"the words panel", "click vocabulary\ntick\n"},
      {"the recorder", "click record\ntick\n"},
  };
  for (const Case& c : cases) {
    CourseRun s;
    onLessonOne(s);
    s.run("take-part Anna\nclick nextb\ntick\n");
    ASSERT_TRUE(s.platform().headlessMicrophone().listening()) << c.way;
    s.run(c.steps);
    EXPECT_FALSE(s.platform().headlessMicrophone().listening()) << c.way;
    EXPECT_EQ(s.query("text takepartb/label"), "takepartb/label text=\"Take a part\"") << c.way;
    EXPECT_FALSE(s.stage().at("mysound").soundMuted()) << c.way;
  }
}

}  // namespace
