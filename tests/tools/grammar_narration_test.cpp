// The grammar narration through the real synthesiser, on a small topic of two slides: the build
// stops naming each passage that cannot be laid, and what it lays speaks inside its passages.
#include <gtest/gtest.h>
#include <fstream>

#include "course_builder/course_voices.h"
#include "course_builder/grammar_narration.h"
#include "opus_frame_peaks.h"

namespace {

namespace fs = std::filesystem;
using builder::NarrationRule;

// One step cue: the first passage runs from frame 2 to 120 (about 5 s), the second from 121 to
// the end frame 400 (about 11.6 s).
const std::vector<NarrationRule> kSmallRule{{"t1", 1, {120}, 400}};

const char* const kFits[] = {"Hello, and welcome to the small topic.",
                             "Here is the second slide of the small topic.",
                             "It has two sentences, with a pause between them."};
const char* const kLong =
    "This first passage says far too much for the five seconds that it has, so the narrator "
    "could never finish it before the slide moves on, however quickly he spoke.";

class GrammarNarration : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("grammar-narration-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "generated");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A topic file of two slides with the given narration, read as the build reads it.
  builder::GrammarTopic topic(const nlohmann::json& first, const nlohmann::json& second) {
    nlohmann::json slides = nlohmann::json::array();
    for (const auto& narration : {first, second}) {
      slides.push_back({{"heading", "Small slide " + std::to_string(slides.size() + 1)},
                        {"rule", "A rule."},
                        {"examples", {"*One* example.", "*Two* examples."}},
                        {"narration", narration}});
    }
    std::ofstream(folder_ / "topic1.json")
        << nlohmann::json{{"title", "Small"}, {"invitation", "Press Start."}, {"slides", slides}};
    return builder::readGrammarTopic(folder_ / "topic1.json", 1, 2);
  }

  std::vector<builder::BuiltNarration> build(const builder::GrammarTopic& t) {
    return builder::buildGrammarNarration(flite_, cache_, cast_, {t}, kSmallRule, folder_, 2);
  }

  fs::path folder_;
  builder::FliteSpeech flite_;
  builder::SpeechCache cache_{fs::temp_directory_path() / "grammar-narration-test-cache"};
  builder::VoiceCast cast_ = builder::VoiceCast::read(
      fs::path(COURSE_SOURCE_DIR) / "content/conversation/voices-classic.json",
      builder::CourseVoices::kClassicNarrator);
};

TEST_F(GrammarNarration, StopsNamingEveryPassageThatCannotBeLaid) {
  struct Case {
    std::vector<std::string> first, second;
    std::vector<std::string> named;  // what the message must say
  };
  const Case cases[] = {
      {{kLong},
       {kFits[1], kFits[2]},
       {"topic 1, passage from frame 2 (slide 1, \"Small slide 1\")", "write less"}},
      {{kFits[0]}, {"Yes."}, {"topic 1, passage \"l1\" (slide 2, \"Small slide 2\")", "silence"}},
      {{kLong}, {"Yes."}, {"passage from frame 2", "passage \"l1\""}},
  };
  for (const Case& c : cases) {
    try {
      build(topic(c.first, c.second));
      ADD_FAILURE() << "built: " << c.first[0] << " / " << c.second[0];
    } catch (const builder::BuildError& e) {
      for (const std::string& part : c.named)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

TEST_F(GrammarNarration, LaysEachPassageBetweenItsLabelAndItsCue) {
  std::vector<builder::BuiltNarration> built = build(topic({kFits[0]}, {kFits[1], kFits[2]}));
  ASSERT_EQ(built.size(), 1u);
  ASSERT_EQ(built[0].labels.size(), 1u);
  EXPECT_EQ(built[0].labels[0], std::make_pair(121, std::string("l1")));

  std::vector<float> peaks = opusFramePeaks((folder_ / built[0].soundFile).string());
  ASSERT_EQ(peaks.size(), 400u);
  // Where the recording is loud, by frame: speech in each passage, none near a label or a cue.
  auto loudFrames = [&](int from, int to) {  // frames numbered from 1, both ends included
    int loud = 0;
    for (int f = from; f <= to; ++f)
      loud += peaks[size_t(f - 1)] > 0.01f;
    return loud;
  };
  EXPECT_EQ(loudFrames(1, 8), 0);
  EXPECT_GT(loudFrames(9, 108), 24);
  EXPECT_EQ(loudFrames(109, 127), 0);  // the first passage's end, the cue, the second's lead
  EXPECT_GT(loudFrames(128, 388), 96);
  EXPECT_EQ(loudFrames(389, 400), 0);
}

// Runs of loud frames, numbered from 1, as [first, last]; quiet spells shorter than a quarter
// of a second are breaths inside one sentence.
std::vector<std::pair<int, int>> spokenRuns(const std::vector<float>& peaks) {
  std::vector<std::pair<int, int>> runs;
  for (int f = 1; f <= int(peaks.size()); ++f) {
    if (peaks[size_t(f - 1)] <= 0.01f) continue;
    if (!runs.empty() && f - runs.back().second <= 6) {
      runs.back().second = f;
    } else {
      runs.push_back({f, f});
    }
  }
  return runs;
}

TEST_F(GrammarNarration, LeavesTheLearnerTimeToSayWhatIsRepeated) {
  const nlohmann::json second = {"Now say it after me.",
                                 {{"repeat", "Where are you from?"}},
                                 "Good. And this one.",
                                 {{"repeat", "Where do you live?"}}};
  std::vector<builder::BuiltNarration> built = build(topic({kFits[0]}, second));
  std::vector<std::pair<int, int>> runs =
      spokenRuns(opusFramePeaks((folder_ / built[0].soundFile).string()));
  ASSERT_EQ(runs.size(), 5u);  // the first slide's sentence, then the four of the second
  for (size_t repeated : {2u, 4u}) {
    const int length = runs[repeated].second - runs[repeated].first + 1;
    const int nextSound = repeated + 1 < runs.size() ? runs[repeated + 1].first : 400 + 12;
    EXPECT_GE(nextSound - runs[repeated].second - 1, length + 24)
        << "sentence " << repeated << " speaks " << length << " frames";
  }
}

TEST(GrammarTopicFile, TakesSentencesToSayAgainAndRefusesOtherEntries) {
  const fs::path folder =
      fs::temp_directory_path() / ("grammar-topic-file-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  auto read = [&](const nlohmann::json& narration) {
    nlohmann::json slide = {{"heading", "A slide"},
                            {"rule", "A rule."},
                            {"examples", {"*One* example.", "*Two* examples."}},
                            {"narration", narration}};
    std::ofstream(folder / "topic1.json")
        << nlohmann::json{{"title", "Small"}, {"invitation", "Press Start."}, {"slides", {slide}}};
    return builder::readGrammarTopic(folder / "topic1.json", 1, 1).slides.at(0).narration;
  };
  std::vector<builder::NarrationSentence> read1 =
      read({"Say it after me.", {{"repeat", "Where are you from?"}}});
  ASSERT_EQ(read1.size(), 2u);
  EXPECT_EQ(std::tie(read1[0].text, read1[0].repeat), std::make_tuple("Say it after me.", false));
  EXPECT_EQ(std::tie(read1[1].text, read1[1].repeat), std::make_tuple("Where are you from?", true));
  const nlohmann::json refused[] = {
      {{{"repeat", 3}}},
      {{{"say", "Where are you from?"}}},
      {{{"repeat", "Where?"}, {"slowly", true}}},
      {7},
      {""},
      {{{"repeat", ""}}},
      nlohmann::json::array(),
  };
  for (const nlohmann::json& narration : refused) {
    try {
      read(narration);
      ADD_FAILURE() << "took " << narration.dump();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("narration"), std::string::npos) << e.what();
    }
  }
  fs::remove_all(folder);
}

}  // namespace
