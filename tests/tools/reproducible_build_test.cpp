// The same sources make the same content, byte for byte: a small conversation in several flite
// voices, spoken and laid on a recording, whatever the number of jobs and whatever the cache
// already holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "course_builder/line_speech.h"
#include "course_builder/track_recording.h"
#include "course_builder/track_rules.h"
#include "course_builder/vocabulary_clips.h"

namespace {

namespace fs = std::filesystem;
using builder::Delivery;
using builder::SpeechRequest;
using builder::SpokenLine;

// Three flite voices that may speak at once, with the pitch and pace the course gives them, and
// the narrator's diphone voice.
const std::vector<SpeechRequest> kConversation{
    {"Good morning. Is this the train to the city centre?", {"awb", 1.0, 1.0}},
    {"Yes, it is. It leaves in ten minutes.", {"rms", 1.0, 1.0}},
    {"Can I buy a ticket on the train?", {"slt", 1.3, 1.0}},
    {"No, you buy it at the machine over there.", {"awb", 0.85, 1.2}},
    {"Thank you very much for your help.", {"slt", 0.86, 1.1}},
    {"You're welcome. Have a nice day!", {"rms", 1.0, 1.3}},
    {"Lesson one. At the station.", {"kal16", 1.0, 1.0}},
    {"Excuse me, where is platform four?", {"slt", 1.16, 1.0}},
};

struct BuiltConversation {
  std::vector<SpokenLine> lines;
  std::string recording;  // the Ogg Opus file's bytes
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReproducibleBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("reproducible-build-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Writes the lines' speech into a fresh folder as one recording, laid as the vocabulary lays
  // its words.
  std::string record(const std::string& name, const std::vector<SpokenLine>& spoken) {
    std::vector<int> speechFrames;
    std::vector<const SpokenLine*> lines;
    for (const SpokenLine& line : spoken) {
      speechFrames.push_back(static_cast<int>(std::ceil(line.seconds * builder::kFramesPerSecond)));
      lines.push_back(&line);
    }
    builder::WordVoiceLayout voice = builder::layOutWordVoice(speechFrames);
    builder::TrackLayout layout;
    layout.labelFrames = voice.labelFrames;
    layout.frameCount = voice.frameCount;
    fs::path file = folder_ / name / "talk.opus";
    fs::create_directories(file.parent_path());
    builder::writeTrackRecording(file, "Small talk", layout, lines);
    return bytesOf(file);
  }

  // Builds the conversation into its own folder, with a cache that holds what `cached` says
  // (spoken beforehand, one line at a time) and nothing else.
  BuiltConversation build(const std::string& name, int jobs, const std::vector<size_t>& cached) {
    builder::SpeechCache cache(folder_ / name / "cache");
    for (size_t i : cached)
      builder::speakLines(flite_, cache, {kConversation[i]}, 1, "warming the cache");
    BuiltConversation built;
    built.lines = builder::speakLines(flite_, cache, kConversation, jobs, name);
    built.recording = record(name, built.lines);
    return built;
  }

  fs::path folder_;
  builder::FliteSpeech flite_;
};

TEST_F(ReproducibleBuild, OneJobOrSeveralAndAnyCacheMakeTheSameSpeechAndRecording) {
  const BuiltConversation reference = build("one-job", 1, {});
  ASSERT_EQ(reference.lines.size(), kConversation.size());

  struct Case {
    std::string name;
    int jobs;
    std::vector<size_t> cached;
  };
  const Case cases[] = {
      {"one-job-again", 1, {}},
      {"four-jobs", 4, {}},
      {"eight-jobs", 8, {}},
      {"three-jobs-some-cached", 3, {7, 1, 4}},
      {"two-jobs-all-but-one-cached", 2, {6, 5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BuiltConversation built = build(c.name, c.jobs, c.cached);
    ASSERT_EQ(built.lines.size(), reference.lines.size());
    for (size_t i = 0; i < built.lines.size(); ++i) {
      SCOPED_TRACE(kConversation[i].delivery.voice + ": " + kConversation[i].text);
      EXPECT_EQ(built.lines[i].raw.sampleRate, reference.lines[i].raw.sampleRate);
      EXPECT_TRUE(built.lines[i].raw.samples == reference.lines[i].raw.samples)
          << built.lines[i].raw.samples.size() << " samples against "
          << reference.lines[i].raw.samples.size();
      EXPECT_EQ(built.lines[i].seconds, reference.lines[i].seconds);
    }
    EXPECT_TRUE(built.recording == reference.recording) << "the recordings differ";
  }
}

TEST_F(ReproducibleBuild, TheSameSpeechMakesTheSameRecordingWhateverRanBefore) {
  builder::SpeechCache cache(folder_ / "cache");
  const std::vector<SpokenLine> spoken =
      builder::speakLines(flite_, cache, kConversation, 2, "speech");
  const std::string first = record("first", spoken);
  // Whatever else the program did in between, such as drawing random numbers.
  for (int i = 0; i < 3; ++i)
    std::rand();
  EXPECT_TRUE(record("second", spoken) == first) << "the recordings differ";
}

}  // namespace
