// The lesson heard back after a part: the other speaker's lines from the track, each of the
// learner's turns from its recording in the speaker's place and its words' marks after it; and
// every way out of the playback ends it with the microphone closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/keyboard_focus.h"
#include "app/reader_view.h"
#include "course_run.h"
#include "microphone_file.h"
#include "model_lines.h"

namespace {

// What each of Anna's turns in lesson 1 says: line 2 the model's own words, the others a steady
// level of their own, so that each turn is known by its samples when it is heard back.
float levelOfTurn(int line) {
  return 0.01f * float(line);
}

// Lesson 1 by hand with Anna's part taken, each line heard to its end and each turn said; the
// lesson's last line is Anna's, so the part ends there with the turns kept.
void takeAnnasPartThroughLessonOne(CourseRun& s) {
  s.run("tick 203\nclick lessons/lesson1\ntick\ntake-part Anna\n");
  for (int line = 1; line <= 20; ++line) {
    if (line > 1) s.run("click nextb\ntick\n");
    // Line 1 was under way when the part was taken: it has no turn.
    bool said = false;
    for (int tick = 0; tick < 24 * 30; ++tick) {
      const bool listening = s.platform().headlessMicrophone().listening();
      if (listening && line == 2 && !said) {
        MicrophoneFile model(ModelLines::built().audio.at(2));
        s.run("mic-file " + model.path() + "\n");
        said = true;
      } else if (listening) {
        s.run("mic 1838 " + std::to_string(line == 2 ? 0.0f : levelOfTurn(line)) + "\n");
      } else if (s.query("section mysound").find("playing=0") != std::string::npos) {
        break;
      }
      s.tick();
    }
  }
}

struct Heard {
  int line;  // of txtcon
  std::string heard, playback, marks, whose;
  bool microphone;
};

// The playback tick by tick, until it is over.
std::vector<Heard> hearItBack(CourseRun& s) {
  s.run("hear-back\n");
  std::vector<Heard> trace;
  for (int tick = 0; tick < 24 * 200; ++tick) {
    trace.push_back(
        {s.stage().at("txtcon").currentFrame(), s.query("heard"), s.query("playback"),
         s.query("text roleplaycard/heard") + " " + s.query("text roleplaycard/unclear"),
         s.query("text roleplaycard/turns"), s.platform().headlessMicrophone().listening()});
    if (s.query("show roleplaycard/hearback/label").find("frame=1") != std::string::npos) break;
    s.tick();
  }
  return trace;
}

TEST(HearItBack, IsOfferedOnceThePartsLessonHasBeenHeard) {
  CourseRun s;
  s.run("tick 203\nclick lessons/lesson1\ntick\ntake-part Anna\n");
  EXPECT_EQ(s.query("hear-back"), "hear-back roleplaycard/hearback: hidden");
  takeAnnasPartThroughLessonOne(s);
  EXPECT_EQ(s.query("text roleplaycard/title"), "roleplaycard/title text=\"Lesson over\"");
  EXPECT_EQ(s.query("text roleplaycard/turns"),
            "roleplaycard/turns text=\"Your part: Anna · turns kept: 10\"");
  EXPECT_TRUE(s.stage().shownOnScreen(s.stage().at("roleplaycard/hearback")));
  // Reached by Tab and read by its name, and while it plays back by what a tap does now.
  const auto order = app::tabOrder(s.stage());
  EXPECT_NE(std::find(order.begin(), order.end(), &s.stage().at("roleplaycard/hearback")),
            order.end());
  auto name = [&] {
    for (const app::ReaderItem& item : app::readView(s.course()).items)
      if (item.id == "roleplaycard/hearback") return item.name;
    return std::string("none");
  };
  EXPECT_EQ(name(), "Hear it back");
  s.run("hear-back\ntick\n");
  EXPECT_EQ(name(), "Hear it back, Stop");
}

// Under automatic pacing the lesson plays on by itself, but with a part taken it ends on its
// last line, where the playback is offered, rather than going on into the next lesson.
TEST(HearItBack, UnderAutomaticPacingThePartsLessonEndsOnItsLastLine) {
  CourseRun s;
  s.run("tick 203\n");
  road::setPace(s, "t1");
  s.run("click lessons/lesson1\ntick\ntake-part Anna\n");
  for (int tick = 0; tick < 24 * 300 && s.stage().at("txtcon").currentFrame() < 20; ++tick) {
    if (s.platform().headlessMicrophone().listening()) s.run("mic 1838 0.02\n");
    s.tick();
  }
  for (int tick = 0; tick < 24 * 30; ++tick) {
    if (s.platform().headlessMicrophone().listening()) s.run("mic 1838 0.02\n");
    s.tick();
  }
  EXPECT_EQ(s.stage().at("txtcon").currentFrame(), 20);
  EXPECT_EQ(s.query("text roleplaycard/title"), "roleplaycard/title text=\"Lesson over\"");
  EXPECT_EQ(s.query("text takepartb/label"), "takepartb/label text=\"You: Anna\"");
}

TEST(HearItBack, TheTurnsPlayInOrderInTheSpeakersPlaceWithTheirMarks) {
  CourseRun s;
  takeAnnasPartThroughLessonOne(s);
  const std::vector<Heard> trace = hearItBack(s);
  ASSERT_FALSE(trace.empty());
  std::vector<int> lines;
  for (const Heard& h : trace) {
    EXPECT_FALSE(h.microphone) << "line " << h.line;
    if (lines.empty() || lines.back() != h.line) lines.push_back(h.line);
  }
  std::vector<int> everyLine;
  for (int line = 1; line <= 20; ++line)
    everyLine.push_back(line);
  EXPECT_EQ(lines, everyLine);

  for (int line = 1; line <= 20; ++line) {
    int track = 0, turn = 0;
    for (const Heard& h : trace) {
      if (h.line != line) continue;
      track += h.heard.find("mysound") != std::string::npos;
      if (h.heard.find("playback") == std::string::npos) continue;
      ++turn;
      const size_t last = h.playback.find("last=");
      if (line != 2 && h.playback.compare(last, 6, "last=-") != 0) {
        EXPECT_NEAR(std::stof(h.playback.substr(last + 5)), levelOfTurn(line), 1e-4)
            << "line " << line << ": " << h.playback;
      }
    }
    if (line % 2 == 1) {
      EXPECT_GT(track, 24) << "Tom's line " << line << " from the track";
      EXPECT_EQ(turn, 0) << "Tom's line " << line;
    } else {
      EXPECT_EQ(track, 0) << "Anna's line " << line << " is the learner's";
      EXPECT_GT(turn, 24) << "Anna's line " << line << " from its turn";
    }
  }

  // Each turn's marks once it has been heard back, in words: the model's words came through.
  auto marksOnLine = [&](int line) {
    for (const Heard& h : trace)
      if (h.line == line) return h.marks;
    return std::string();
  };
  auto whoseOnLine = [&](int line) {
    for (const Heard& h : trace)
      if (h.line == line) return h.whose;
    return std::string();
  };
  EXPECT_EQ(whoseOnLine(3), "roleplaycard/turns text=\"Your line 2, heard back · turns kept: 10\"");
  EXPECT_EQ(marksOnLine(3),
            "roleplaycard/heard text=\"Heard: Hi, Tom, My, name, is, Anna, It's, nice, to, meet, "
            "you\" roleplaycard/unclear text=\"Unclear: none\"");
  EXPECT_EQ(marksOnLine(5).rfind("roleplaycard/heard text=\"Heard: none yet\"", 0), 0u)
      << marksOnLine(5);
  EXPECT_EQ(trace.back().line, 20);
  EXPECT_EQ(s.query("text roleplaycard/title"), "roleplaycard/title text=\"Lesson over\"");
  EXPECT_EQ(s.query("text takepartb/label"), "takepartb/label text=\"You: Anna\"");
}

// Each way out, taken while a turn is heard back: the playback ends, no turn plays on and the
// microphone stays closed; what ends the part ends it too.
TEST(HearItBack, EveryWayOutEndsItWithTheMicrophoneClosed) {
  struct Case {
    const char* way;
    const char* steps;
    bool partGoesOn;
  } cases[] = {
      {"its own Stop", "hear-back\n", true},
      {"leaving the part", "take-part none\n", false},
      {"another lesson", "click lessons/lesson2\ntick\n", false},
      {"stop", "click stopb\ntick\n", false},
      {"pause", "click puseb\ntick\n", false},
      {"the words panel", "click vocabulary\ntick\n", false},
      {"next", "click nextb\ntick\n", true},
  };
  for (const Case& c : cases) {
    CourseRun s;
    takeAnnasPartThroughLessonOne(s);
    s.run("hear-back\n");
    for (int tick = 0; tick < 24 * 30 && s.stage().at("txtcon").currentFrame() < 4; ++tick)
      s.tick();
    s.run("tick 10\n");
    ASSERT_EQ(s.query("heard"), "heard playback") << c.way;
    s.run(c.steps);
    s.run("tick 48\n");
    EXPECT_EQ(s.query("heard").find("playback"), std::string::npos) << c.way;
    EXPECT_FALSE(s.platform().headlessMicrophone().listening()) << c.way;
    EXPECT_EQ(s.query("show roleplaycard/hearback/label").find("frame=2"), std::string::npos)
        << c.way;
    EXPECT_EQ(s.query("text takepartb/label") == "takepartb/label text=\"You: Anna\"", c.partGoesOn)
        << c.way;
  }
}

}  // namespace
