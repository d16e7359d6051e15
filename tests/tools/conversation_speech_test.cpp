// The speech on the built tracks, measured from the decoded recordings, since nobody listens
// to every line: where it lies, how fast it goes, how loud it is.
#include <opus/opusfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "built_content.h"
#include "opus_frame_peaks.h"

namespace {

constexpr int kSamplesPerFrame = 48000 / 24;

double toDb(double amplitude) {
  return 20 * std::log10(std::max(amplitude, 1e-10));
}

constexpr int kSpareSilenceFrames = 48;  // the spare end cue's silence, from tracks.json
constexpr int kPitchRate = 8000;         // enough for the pitch of a voice

double median(std::vector<double> values) {  // 0 for none
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Sum of squares and peak of each 1/24 s frame of a decoded track, and the track at 8 kHz.
struct FrameLevels {
  std::vector<double> energy;
  std::vector<float> peak;
  std::vector<float> low;

  double rms(int firstFrame, int frames) const {  // frames numbered from 1
    double sum = 0;
    for (int f = firstFrame; f < firstFrame + frames; ++f)
      sum += energy.at(f - 1);
    return std::sqrt(sum / (double(frames) * kSamplesPerFrame));
  }
  float peakOver(int firstFrame, int frames) const {
    return *std::max_element(peak.begin() + firstFrame - 1, peak.begin() + firstFrame - 1 + frames);
  }

  // The pitch of each voiced 40 ms window of the frames, half a window apart, in Hz: the lag of
  // the strongest normalised autocorrelation between 60 and 400 Hz, placed between two samples
  // by the parabola through its neighbours (a whole sample is 2.5% of a woman's pitch).
  std::vector<double> voicedPitches(int firstFrame, int frames) const {
    const int window = kPitchRate / 25, shortest = kPitchRate / 400, longest = kPitchRate / 60;
    // A frame is a third of a sample longer than 333: rounded per frame, a line late in a track
    // would be measured a second or more before its label.
    size_t begin = size_t(firstFrame - 1) * kPitchRate / 24;
    size_t end = std::min(low.size(), size_t(firstFrame - 1 + frames) * kPitchRate / 24);
    std::vector<double> pitches, c(size_t(longest + 1));
    for (size_t at = begin; at + window + longest < end; at += window / 2) {
      const float* x = low.data() + at;
      double e0 = 0;
      for (int i = 0; i < window; ++i)
        e0 += x[i] * x[i];
      if (e0 / window < 1e-4) continue;  // below -40 dB: a pause
      int bestLag = shortest;
      for (int lag = shortest; lag <= longest; ++lag) {
        double r = 0, e1 = 0;
        for (int i = 0; i < window; ++i)
          r += x[i] * x[i + lag], e1 += x[i + lag] * x[i + lag];
        c[size_t(lag)] = r / std::sqrt(e0 * e1 + 1e-12);
        if (c[size_t(lag)] > c[size_t(bestLag)]) bestLag = lag;
      }
      if (c[size_t(bestLag)] <= 0.6) continue;
      double lag = bestLag;
      if (bestLag > shortest && bestLag < longest) {
        double before = c[size_t(bestLag - 1)], top = c[size_t(bestLag)],
               after = c[size_t(bestLag + 1)];
        double curve = before - 2 * top + after;
        if (curve < 0) lag += 0.5 * (before - after) / curve;
      }
      pitches.push_back(kPitchRate / lag);
    }
    return pitches;
  }
};

FrameLevels decode(const std::string& file) {
  FrameLevels levels;
  long long sample = 0;
  double lowSum = 0;
  forEachOpusSample(file, [&](float v) {
    size_t frame = size_t(sample / kSamplesPerFrame);
    if (frame >= levels.energy.size()) levels.energy.push_back(0), levels.peak.push_back(0);
    levels.energy[frame] += double(v) * v;
    levels.peak[frame] = std::max(levels.peak[frame], std::fabs(v));
    lowSum += v;
    if (++sample % (48000 / kPitchRate) == 0) {
      levels.low.push_back(float(lowSum / (48000 / kPitchRate)));
      lowSum = 0;
    }
  });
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
  std::vector<double> pitches;  // of its voiced windows
  double gapSeconds;            // silence before the track's next speech, less the spare's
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
      const auto& trackLines = track["lines"];
      for (size_t i = 0; i < trackLines.size(); ++i) {
        const auto& l = trackLines[i];
        int label = l["frame"], speech = l["speechFrames"];
        int end = *std::upper_bound(cues.begin(), cues.end(), label);
        int number = l["line"];
        // A frame either side is left out: the codec smears onsets a little.
        int after = end - (label + speech) - 2;
        int silence = end - (label + speech);
        if (i + 1 < trackLines.size()) {
          int next = trackLines[i + 1]["frame"];
          bool spareBetween =
              track.contains("spare") && track["spare"] > label + speech && track["spare"] < next;
          silence = next - (label + speech) - (spareBetween ? kSpareSilenceFrames : 0);
        }
        measured_->push_back({number, lines[number].first, countWords(lines[number].second),
                              speech / 24.0, toDb(levels.rms(label, speech)),
                              after > 0 ? toDb(levels.rms(label + speech + 1, after)) : -200,
                              levels.peakOver(label, speech), levels.voicedPitches(label, speech),
                              silence / 24.0});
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

// Delivery of beginner listening courses: 90 to 240 words a minute over a whole line, pauses
// included, and half a second to two seconds between turns.
TEST_F(ConversationSpeech, PaceIsNatural) {
  for (const MeasuredLine& m : *measured_) {
    EXPECT_GE(m.gapSeconds, 0.5) << "line " << m.line << " crowds the next";
    EXPECT_LE(m.gapSeconds, 2.0) << "line " << m.line << " leaves " << m.gapSeconds
                                 << " s of silence after it";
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

// A line deep in a track, after a line of another pitch, is measured from its own label.
TEST(TrackPitch, ALineLateInATrackIsMeasuredFromItsLabel) {
  struct Case {
    int frame;
    double before, line;  // Hz of the speech that ends at the label and of the line
  };
  const Case cases[] = {{100, 150, 200}, {15000, 150, 200}, {24000, 220, 110}};
  for (const Case& c : cases) {
    const size_t label = size_t(c.frame - 1) * kPitchRate / 24;
    FrameLevels levels;
    levels.low.resize(label + 2 * kPitchRate);
    for (size_t i = 0; i < levels.low.size(); ++i) {
      const double hz = i < label ? c.before : c.line;
      levels.low[i] = float(0.3 * std::sin(2 * M_PI * hz * double(i) / kPitchRate));
    }
    EXPECT_NEAR(median(levels.voicedPitches(c.frame, 24)), c.line, c.line * 0.03)
        << "frame " << c.frame;
  }
}

// A voice's pitch is measured finer than a whole sample's lag: tones whose period falls halfway
// between two samples at the measuring rate, where a whole lag is 0.6 to 0.7% off. (Men's
// pitches: a pure tone's second period, within reach at a woman's, correlates as well.)
TEST(TrackPitch, APitchBetweenTwoWholeLagsIsMeasuredWithinAFifthOfAPercent) {
  for (double lag : {70.5, 78.5, 90.5}) {
    const double hz = kPitchRate / lag;
    FrameLevels levels;
    levels.low.resize(kPitchRate);
    for (size_t i = 0; i < levels.low.size(); ++i)
      levels.low[i] = float(0.3 * std::sin(2 * M_PI * hz * double(i) / kPitchRate));
    EXPECT_NEAR(median(levels.voicedPitches(1, 24)), hz, hz * 0.002) << hz << " Hz";
  }
}

// The speaker a voice was made from: festival's slt_hts and flite's slt are one woman; each
// neural model ("en_US-john-medium") is a speaker of its own.
std::string voiceFamily(const std::string& voice) {
  if (voice.find('-') != std::string::npos) return voice;
  return voice.substr(0, voice.find('_'));
}

// Speakers of one lesson whose voices come from one speaker are told apart by pitch; the boy is
// well above the men. Lessons 7 and 9, where several women speak, print their figures.
TEST_F(ConversationSpeech, SpeakersOfALessonSoundApart) {
  // A speaker's pitch is the median of all their voiced speech, so that a speaker of a few
  // lines is not measured by one of them.
  std::map<std::string, std::vector<double>> pitches;
  for (const MeasuredLine& m : *measured_)
    pitches[m.speaker].insert(pitches[m.speaker].end(), m.pitches.begin(), m.pitches.end());
  auto pitchOf = [&](const std::string& speaker) { return median(pitches[speaker]); };
  const auto& speakers = builtSpeechReport()["speakers"];
  std::map<int, std::vector<std::string>> byLesson;
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    std::set<std::string> seen;
    for (const auto& l : lesson["lines"]) {
      if (seen.insert(l["pose"]).second) byLesson[lesson["lesson"]].push_back(l["pose"]);
    }
  }
  std::map<std::string, std::pair<double, double>> paceOf;  // speaker: words/s and gap, summed
  std::map<std::string, int> linesOf;
  for (const MeasuredLine& m : *measured_) {
    paceOf[m.speaker].first += m.words / m.seconds;
    paceOf[m.speaker].second += m.gapSeconds;
    linesOf[m.speaker] += 1;
  }
  for (int lesson : {7, 9}) {
    for (const std::string& name : byLesson[lesson]) {
      std::printf("lesson %d %-9s %-8s pitch %5.1f Hz  %.2f words/s  gap %.2f s\n", lesson,
                  name.c_str(), speakers[name]["voice"].get<std::string>().c_str(), pitchOf(name),
                  paceOf[name].first / linesOf[name], paceOf[name].second / linesOf[name]);
    }
  }
  for (const auto& [lesson, names] : byLesson) {
    for (size_t a = 0; a < names.size(); ++a) {
      EXPECT_GT(pitchOf(names[a]), 0) << names[a] << " has no voiced speech";
      for (size_t b = a + 1; b < names.size(); ++b) {
        if (voiceFamily(speakers[names[a]]["voice"]) != voiceFamily(speakers[names[b]]["voice"]))
          continue;
        double ratio = pitchOf(names[a]) / pitchOf(names[b]);
        EXPECT_TRUE(ratio > 1.08 || ratio < 1 / 1.08)
            << "lesson " << lesson << ": " << names[a] << " at " << pitchOf(names[a]) << " Hz, "
            << names[b] << " at " << pitchOf(names[b]) << " Hz, both "
            << speakers[names[a]]["voice"];
      }
    }
  }
  EXPECT_GT(pitchOf("l5boy"), 1.3 * std::max(pitchOf("l5man"), pitchOf("l1man")));
}

}  // namespace
