// The voices beside the tracks, a word of the vocabulary panel and the slowed line, over the
// controls of the main screen: with both speaking at once, each control either silences both or
// leaves both speaking. Both speak only when clicks reach the controls behind the open panel,
// which a learner's pointer cannot (the panel covers them and holds the keys).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "../conversation/course_run.h"

namespace {

struct ControlCase {
  const char* action;
  bool silences;
  const char* before = "";  // what puts the control on screen, before the voices start
};

void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.action;
}

const ControlCase kControls[] = {
    // What stops, moves or restarts the tracks, and what opens or closes a panel over them.
    {"click playb", true},
    {"click stopb", true},
    {"click puseb", true},
    {"click nextb", true},
    {"click prevb", true},  // on line 1: the script does not move, no line cue runs
    {"click repeatb", true},
    {"click a1", true},
    {"click quizee", true},
    {"click vocabulary", true},
    {"click record", true},
    {"click lessons/lesson2", true},
    {"click voc/exitt", true},
    {"key escape", true},  // the open panel's close control
    {"click transcript/row1", true, "click transcriptb\ntick 20\n"},
    // About interrupts nothing; nor do the pacing, lessonmovie, the links and exit.
    {"click about", false},
    {"click aboutt/exitt3", false, "click about\ntick 20\n"},
    {"click clock", false},
    {"click movieClip_5", false, "click clock\n"},
    {"click movieClip_6", false, "click clock\n"},
    {"click pervl", false},
    {"click nextl", false},
    {"click facebook", false},
    {"click website", false},
    {"click exitb", false},
    {"click transcriptb", false},
    {"key space", false},  // the open panel holds the keys
};

class ExtraVoices : public testing::TestWithParam<ControlCase> {};

TEST_P(ExtraVoices, EachControlSilencesBothOrNeither) {
  const ControlCase& c = GetParam();
  CourseRun run;
  run.run(std::string("tick 203\nclick lessons/lesson1\ntick 3\nclick vocabulary\ntick 15\n") +
          c.before + "click slowb\nclick voc/sheet/word1\ntick 1\n");
  auto wordSpeaks = [&] {
    timeline::Clip* voice = run.stage().find("voc/voice");
    return voice && timeline::Stage::soundHeard(*voice);
  };
  platform::SlowedSpeech& slowed = run.platform().slowedSpeech();
  ASSERT_TRUE(wordSpeaks() && slowed.speaking()) << run.query("sound") << run.query("slowed");

  ASSERT_EQ(run.run(std::string(c.action) + "\n"), "");
  EXPECT_EQ(wordSpeaks(), !c.silences) << run.query("sound");
  EXPECT_EQ(slowed.speaking(), !c.silences) << run.query("slowed");
}

INSTANTIATE_TEST_SUITE_P(Controls, ExtraVoices, testing::ValuesIn(kControls),
                         [](const testing::TestParamInfo<ControlCase>& row) {
                           std::string name;
                           for (char ch : std::string(row.param.action))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// Slow repeat silences the word and speaks the line afresh in its place.
TEST(ExtraVoicesSlowRepeat, SilencesTheWordAndSpeaksTheLineAgain) {
  CourseRun run;
  run.run(
      "tick 203\nclick lessons/lesson1\ntick 3\nclick vocabulary\ntick 15\n"
      "click voc/sheet/word1\ntick 1\nclick slowb\n");
  EXPECT_EQ(run.query("sound"), "sound none");
  EXPECT_EQ(run.query("slowed"), "slowed mysound section=s1 speed=0.75");
}

}  // namespace
