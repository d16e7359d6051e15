// The speech on the built tracks, measured from the decoded recordings, since nobody listens
// to every line: where it lies, how fast it goes, how loud it is.
#include <opus/opusfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "built_content.h"

namespace {

constexpr int kSamplesPerFrame = 48000 / 24;

double toDb(double amplitude) {
  return 20 * std::log10(std::max(amplitude, 1e-10));
}

// Sum of squares and peak of each 1/24 s frame of a decoded track.
struct FrameLevels {
  std::vector<double> energy;
  std::vector<float> peak;

  double rms(int firstFrame, int frames) const {  // frames numbered from 1
    double sum = 0;
    for (int f = firstFrame; f < firstFrame + frames; ++f)
      sum += energy.at(f - 1);
    return std::sqrt(sum / (double(frames) * kSamplesPerFrame));
  }
  float peakOver(int firstFrame, int frames) const {
    return *std::max_element(peak.begin() + firstFrame - 1, peak.begin() + firstFrame - 1 + frames);
  }
};

FrameLevels decode(const std::string& file) {
  int error = 0;
  std::unique_ptr<OggOpusFile, decltype(&op_free)> opus(op_open_file(file.c_str(), &error),
                                                        &op_free);
  if (!opus) throw std::runtime_error("op_open_file " + file + ": error " + std::to_string(error));
  FrameLevels levels;
  std::vector<float> buffer(5760 * 2);
  long long sample = 0;
  for (;;) {
    int n = op_read_float(opus.get(), buffer.data(), int(buffer.size()), nullptr);
    if (n < 0) throw std::runtime_error("op_read_float " + file + ": error " + std::to_string(n));
    if (n == 0) break;
    for (int i = 0; i < n; ++i, ++sample) {
      size_t frame = size_t(sample / kSamplesPerFrame);
      if (frame >= levels.energy.size()) levels.energy.push_back(0), levels.peak.push_back(0);
      levels.energy[frame] += double(buffer[i]) * buffer[i];
      levels.peak[frame] = std::max(levels.peak[frame], std::fabs(buffer[i]));
    }
  }
  return levels;
}

int countWords(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  int n = 0;
  while (in >> word)
    n += std::any_of(word.begin(), word.end(), ::isalnum) ? 1 : 0;
  return n;
}

struct MeasuredLine {
  int line;
  std::string speaker;
  int words;
  double seconds;
  double speechRmsDb;
  double afterRmsDb;  // between the speech's end and the end cue
  float peak;
};

class ConversationSpeech : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::map<int, std::pair<std::string, std::string>> lines;  // line: speaker, text
    for (const auto& lesson : builtTable("lessons")["lessons"]) {
      for (const auto& l : lesson["lines"])
        lines[l["line"]] = {l["pose"], l["text"]};
    }
    measured_ = new std::vector<MeasuredLine>;
    for (const char* name : {"mysound", "mysound2", "mysound3"}) {
      const auto& track = builtTable("tracks")[name];
      FrameLevels levels =
          decode((builtCourse().folder / track["file"].get<std::string>()).string());
      std::vector<int> cues = track["endCues"].get<std::vector<int>>();
      for (const auto& l : track["lines"]) {
        int label = l["frame"], speech = l["speechFrames"];
        int end = *std::upper_bound(cues.begin(), cues.end(), label);
        int number = l["line"];
        // A frame either side is left out: the codec smears onsets a little.
        int after = end - (label + speech) - 2;
        measured_->push_back({number, lines[number].first, countWords(lines[number].second),
                              speech / 24.0, toDb(levels.rms(label, speech)),
                              after > 0 ? toDb(levels.rms(label + speech + 1, after)) : -200,
                              levels.peakOver(label, speech)});
      }
    }
  }
  static void TearDownTestSuite() { delete measured_; }
  static std::vector<MeasuredLine>* measured_;
};

std::vector<MeasuredLine>* ConversationSpeech::measured_ = nullptr;

TEST_F(ConversationSpeech, EveryLineIsOnItsTrackAndSilentAfterItsSpeech) {
  ASSERT_EQ(measured_->size(), 265u);
  for (const MeasuredLine& m : *measured_) {
    EXPECT_GT(m.speechRmsDb, -30) << "line " << m.line << ": no speech from its label";
    EXPECT_LT(m.afterRmsDb, -50) << "line " << m.line << ": sound after its speech ends";
  }
}

TEST_F(ConversationSpeech, PaceIsNatural) {
  for (const MeasuredLine& m : *measured_) {
    double wps = m.words / m.seconds;
    EXPECT_GE(wps, 1.5) << "line " << m.line << " drags: " << m.words << " words in " << m.seconds
                        << " s";
    EXPECT_LE(wps, 4.0) << "line " << m.line << " rushes: " << m.words << " words in " << m.seconds
                        << " s";
  }
}

TEST_F(ConversationSpeech, NothingClipsAndSpeakersAreEquallyLoud) {
  std::map<std::string, std::pair<double, int>> bySpeaker;
  for (const MeasuredLine& m : *measured_) {
    EXPECT_LT(m.peak, 1.0f) << "line " << m.line << " clips";
    bySpeaker[m.speaker].first += m.speechRmsDb;
    bySpeaker[m.speaker].second += 1;
  }
  double quietest = 0, loudest = -200;
  for (const auto& [speaker, sum] : bySpeaker) {
    double mean = sum.first / sum.second;
    quietest = std::min(quietest, mean);
    loudest = std::max(loudest, mean);
  }
  EXPECT_EQ(bySpeaker.size(), 25u);
  EXPECT_LE(loudest - quietest, 3.0) << "speakers from " << quietest << " to " << loudest << " dB";
}

}  // namespace
