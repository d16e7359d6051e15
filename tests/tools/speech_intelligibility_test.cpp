// A speech recogniser transcribes a sample of the built lines, cut from the tracks at their
// labels, and each voice's word error rate against the line text is held to a bound: a voice the
// recogniser cannot follow is one a beginner cannot follow either.
#include <opus/opusfile.h>
#include <pocketsphinx.h>
#include <soxr.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "built_content.h"

namespace {

constexpr int kRecogniserRate = 16000;  // the en-us acoustic model's rate
constexpr int kFramesPerSecond = 24;
// flite's 8 kHz voice, which nobody could follow, measured 75% here; the course's voices 12 to
// 24%, and 15% over the whole sample.
constexpr double kWorstVoicePercent = 30;
constexpr double kCoursePercent = 17;
// The narration, by its narrator: flite's kal16 measured 19.6%, and a neural voice that a
// recogniser misread at 60% was no voice for a beginner's grammar; a neural narrator is held
// to 12%.
double narrationBoundPercent(const std::string& narrator) {
  return narrator == "kal16" ? 21 : 12;
}

// A track decoded and resampled to the recogniser's rate, as 16-bit samples.
std::vector<int16_t> decodeForRecogniser(const std::string& file) {
  int error = 0;
  std::unique_ptr<OggOpusFile, decltype(&op_free)> opus(op_open_file(file.c_str(), &error),
                                                        &op_free);
  if (!opus) throw std::runtime_error("op_open_file " + file + ": error " + std::to_string(error));
  soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_error_t soxrError = nullptr;
  std::unique_ptr<soxr, decltype(&soxr_delete)> resampler(
      soxr_create(48000, kRecogniserRate, 1, &soxrError, &io, &quality, nullptr), &soxr_delete);
  if (!resampler) throw std::runtime_error(std::string("soxr_create: ") + soxrError);
  std::vector<float> buffer(5760);
  std::vector<int16_t> out, block(buffer.size());
  for (;;) {
    int n = op_read_float(opus.get(), buffer.data(), int(buffer.size()), nullptr);
    if (n < 0) throw std::runtime_error("op_read_float " + file + ": error " + std::to_string(n));
    size_t done = 0;
    // A null input drains what the resampler holds.
    soxrError = soxr_process(resampler.get(), n > 0 ? buffer.data() : nullptr, size_t(n), nullptr,
                             block.data(), block.size(), &done);
    if (soxrError) throw std::runtime_error(std::string("soxr_process: ") + soxrError);
    out.insert(out.end(), block.begin(), block.begin() + long(done));
    if (n == 0 && done == 0) break;
  }
  return out;
}

// Lower-case words of letters, digits and apostrophes: how the recogniser's dictionary spells.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '\'') {
      word += char(std::tolower(u));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Substitutions, deletions and insertions that turn `heard` into `said`.
int wordErrors(const std::vector<std::string>& said, const std::vector<std::string>& heard) {
  std::vector<int> row(heard.size() + 1);
  for (size_t j = 0; j <= heard.size(); ++j)
    row[j] = int(j);
  for (size_t i = 1; i <= said.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (size_t j = 1; j <= heard.size(); ++j) {
      int above = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + (said[i - 1] == heard[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[heard.size()];
}

struct Recogniser {
  Recogniser() {
    const std::string model = POCKETSPHINX_MODEL_DIR "/en-us/";
    config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", (model + "en-us").c_str(), "-lm",
                         (model + "en-us.lm.bin").c_str(), "-dict",
                         (model + "cmudict-en-us.dict").c_str(), "-logfn", "/dev/null", nullptr);
    if (!config) throw std::runtime_error("pocketsphinx: cmd_ln_init failed");
    decoder = ps_init(config);
    if (!decoder)
      throw std::runtime_error("pocketsphinx: ps_init failed (is its en-us model installed?)");
  }
  ~Recogniser() {
    if (decoder) ps_free(decoder);
    if (config) cmd_ln_free_r(config);
  }
  Recogniser(const Recogniser&) = delete;
  Recogniser& operator=(const Recogniser&) = delete;

  std::string transcribe(const int16_t* samples, size_t count) {
    if (ps_start_utt(decoder) < 0) throw std::runtime_error("pocketsphinx: ps_start_utt failed");
    ps_process_raw(decoder, samples, count, FALSE, TRUE);
    ps_end_utt(decoder);
    int32 score = 0;
    const char* hypothesis = ps_get_hyp(decoder, &score);
    return hypothesis ? hypothesis : "";
  }

  cmd_ln_t* config = nullptr;
  ps_decoder_t* decoder = nullptr;
};

struct SampledLine {
  int line;
  std::string track, voice, text;
  int firstSample, sampleCount;
  int errors = 0, words = 0;
  std::string heard;
};

// Each sampled line transcribed and scored against its text, on a few threads.
void transcribe(std::vector<SampledLine>& sample,
                const std::map<std::string, std::vector<int16_t>>& audio) {
  // Made and freed on this thread: starting a decoder swaps the library's log file, which is
  // not safe while another decoder starts.
  std::vector<std::unique_ptr<Recogniser>> recognisers;
  for (int t = 0; t < 3; ++t)
    recognisers.push_back(std::make_unique<Recogniser>());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (auto& recogniser : recognisers) {
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < sample.size();) {
        SampledLine& s = sample[i];
        s.heard =
            recogniser->transcribe(audio.at(s.track).data() + s.firstSample, size_t(s.sampleCount));
        std::vector<std::string> said = wordsOf(s.text);
        s.words = int(said.size());
        s.errors = wordErrors(said, wordsOf(s.heard));
      }
    });
  }
  for (std::thread& w : workers)
    w.join();
}

// From a tenth of a second before the label to a tenth after the speech, within the recording.
std::pair<int, int> samplesOf(int frame, int speechFrames, size_t recordingSamples) {
  int first = std::max(0, (frame - 1) * kRecogniserRate / kFramesPerSecond - kRecogniserRate / 10);
  int count = speechFrames * kRecogniserRate / kFramesPerSecond + kRecogniserRate / 5;
  return {first, std::min(count, int(recordingSamples) - first)};
}

TEST(WordErrorRate, TableOfCases) {
  struct Case {
    const char* said;
    const char* heard;
    int errors;
  };
  const Case cases[] = {
      {"Hello! My name is Tom.", "hello my name is tom", 0},
      {"I'm twenty-four years old.", "i'm twenty four years old", 0},
      {"Nice to meet you.", "nice meet you too", 2},  // a deletion and an insertion
      {"Good morning, Doctor.", "could morning doctor", 1},
      {"Thank you.", "", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wordErrors(wordsOf(c.said), wordsOf(c.heard)), c.errors) << c.said;
  }
}

// Every third line and every narrator line, transcribed on a few threads.
TEST(SpeechIntelligibility, EveryVoiceIsFollowedByARecogniser) {
  std::map<int, std::string> texts;
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    for (const auto& l : lesson["lines"])
      texts[l["line"]] = l["text"];
  }
  const auto& speakers = builtSpeechReport()["speakers"];
  std::map<int, std::string> voiceOfLine;
  for (const auto& l : builtSpeechReport()["lines"])
    voiceOfLine[l["line"]] = speakers[l["speaker"].get<std::string>()]["voice"];

  std::vector<SampledLine> sample;
  std::map<std::string, std::vector<int16_t>> audio;
  for (const char* name : {"mysound", "mysound2", "mysound3"}) {
    const auto& track = builtTable("tracks")[name];
    audio[name] =
        decodeForRecogniser((builtCourse().folder / track["file"].get<std::string>()).string());
    for (const auto& l : track["lines"]) {
      int line = l["line"];
      if (line % 3 != 0 && voiceOfLine[line] != speakers["nophoto"]["voice"]) continue;
      auto [first, count] = samplesOf(l["frame"], l["speechFrames"], audio[name].size());
      sample.push_back({line, name, voiceOfLine[line], texts[line], first, count, 0, 0, {}});
    }
  }
  ASSERT_GT(sample.size(), 80u);

  transcribe(sample, audio);

  std::map<std::string, std::pair<int, int>> byVoice, byTrack;  // errors, words
  std::pair<int, int> all{0, 0};
  for (const SampledLine& s : sample) {
    for (auto* sums : {&byVoice[s.voice], &byTrack[s.track], &all}) {
      sums->first += s.errors;
      sums->second += s.words;
    }
  }
  auto rate = [](const std::pair<int, int>& sums) { return 100.0 * sums.first / sums.second; };
  std::printf("word error rate over %zu lines: %.1f%%\n", sample.size(), rate(all));
  for (const auto& [voice, sums] : byVoice)
    std::printf("  voice %-8s %3d words  %5.1f%%\n", voice.c_str(), sums.second, rate(sums));
  for (const auto& [track, sums] : byTrack)
    std::printf("  track %-8s %3d words  %5.1f%%\n", track.c_str(), sums.second, rate(sums));

  for (const auto& [voice, sums] : byVoice) {
    EXPECT_LE(rate(sums), kWorstVoicePercent) << "the recogniser cannot follow " << voice;
  }
  EXPECT_LE(rate(all), kCoursePercent);
}

// Every sentence of the grammar narration, cut from its recording where the builder laid it:
// the narrator speaks a third of the course, so it is the voice a beginner must follow best.
TEST(SpeechIntelligibility, TheNarratorIsFollowedByARecogniser) {
  const nlohmann::json narration =
      content::readJsonFile(builtCourse().folder.string(), "generated/narration-sentences.json");
  std::vector<SampledLine> sample;
  std::map<std::string, std::vector<int16_t>> audio;
  for (const auto& [clip, built] : narration["clips"].items()) {
    audio[clip] =
        decodeForRecogniser((builtCourse().folder / built["file"].get<std::string>()).string());
    for (const auto& s : built["sentences"]) {
      auto [first, count] = samplesOf(s["frame"], s["speechFrames"], audio[clip].size());
      sample.push_back({s["frame"], clip, narration["voice"], s["text"], first, count, 0, 0, {}});
    }
  }
  ASSERT_GT(sample.size(), 300u);
  transcribe(sample, audio);

  int errors = 0, words = 0;
  for (const SampledLine& s : sample) {
    errors += s.errors;
    words += s.words;
  }
  const double percent = 100.0 * errors / words;
  std::printf("narration (%s): %zu sentences, %d words, word error rate %.1f%%\n",
              narration["voice"].get<std::string>().c_str(), sample.size(), words, percent);
  EXPECT_LE(percent, narrationBoundPercent(narration["voice"]))
      << "the recogniser cannot follow the narrator";
}

}  // namespace
