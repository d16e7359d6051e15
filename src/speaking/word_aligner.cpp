#include "speaking/word_aligner.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace speaking {
namespace {

constexpr const char* kLineSearch = "line";
constexpr const char* kPhoneSearch = "phones";

// A word is unclear when the free phone recogniser matches its stretch better than the word's
// own sounds by more than this, per 10 ms frame of the word, in the recogniser's log units...
constexpr double kUnclearMarginPerFrame = 4;
// ...and by more than this in all: a word of a phone or two ("a", "the") is too short for a
// margin per frame to say much.
constexpr double kShortWordAllowance = 40;

constexpr const char* kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                   "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                   "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                   "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

bool isWord(const std::string& token) {
  return !token.empty() && token[0] != '<' && token[0] != '[' && token != "(NULL)";
}

// "read_2" is "read" said the second way.
std::string baseWord(std::string token) {
  if (size_t mark = token.find('_'); mark != std::string::npos) token.resize(mark);
  return token;
}

}  // namespace

WordAligner::WordAligner(const std::string& modelFolder)
    : dictionary_(modelFolder + "/cmudict-en-us.dict") {
  const std::string acousticModel = modelFolder + "/en-us";
  config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acousticModel.c_str(), "-fsgusealtpron",
                        "no", "-logfn", "/dev/null", nullptr);
  if (!config_) throw std::runtime_error("speech recogniser: cmd_ln_init failed");
  decoder_ = ps_init(config_);
  if (!decoder_) {
    cmd_ln_free_r(config_);
    throw std::runtime_error("speech recogniser: ps_init cannot load the acoustic model " +
                             acousticModel);
  }
  // The free recogniser: any sequence of the model's phones, each a word of its own.
  phoneChoice_ = "(";
  for (size_t i = 0; i < std::size(kPhones); ++i) {
    std::string word = std::string("phone_") + kPhones[i];
    ps_add_word(decoder_, word.c_str(), kPhones[i], FALSE);
    phoneChoice_ += (i == 0 ? " " : " | ") + word;
  }
  phoneChoice_ += " )";
  std::string phones = "#JSGF V1.0;\ngrammar phones;\npublic <phones> = " + phoneChoice_ + "+;\n";
  if (ps_set_jsgf_string(decoder_, kPhoneSearch, phones.c_str()) < 0) {
    ps_free(decoder_);
    cmd_ln_free_r(config_);
    throw std::runtime_error("speech recogniser: the phone grammar is refused");
  }
}

WordAligner::~WordAligner() {
  ps_free(decoder_);
  cmd_ln_free_r(config_);
}

bool WordAligner::useLineGrammar(const std::vector<SpokenWord>& words) {
  std::string grammar = "#JSGF V1.0;\ngrammar line;\npublic <line> =";
  int known = 0;
  for (const SpokenWord& word : words) {
    const std::vector<std::string>& pronunciations = dictionary_.pronunciationsOf(word.spelled);
    if (pronunciations.empty()) continue;  // cannot be checked: left unclear
    // Each way of saying it is a word of its own, "read_2" the second: the decoder's own
    // handling of alternatives breaks when a grammar is replaced.
    std::string choice;
    for (size_t i = 0; i < pronunciations.size(); ++i) {
      std::string entry = i == 0 ? word.spelled : word.spelled + "_" + std::to_string(i + 1);
      // A word already in the decoder's dictionary is refused again, harmlessly.
      ps_add_word(decoder_, entry.c_str(), pronunciations[i].c_str(), FALSE);
      choice += (i == 0 ? "" : " | ") + entry;
    }
    // Each word after the first optional with all that follows it: a try cut short still
    // places the words it has.
    grammar += known == 0 ? " ( " + choice + " )" : " [ ( " + choice + " )";
    ++known;
  }
  if (known == 0) return false;
  grammar += std::string(size_t(known - 1), ']') + ";\n";
  // The decoder frees a grammar that is replaced while it is the current search.
  ps_set_search(decoder_, kPhoneSearch);
  return ps_set_jsgf_string(decoder_, kLineSearch, grammar.c_str()) == 0;
}

std::vector<WordAligner::Segment> WordAligner::decode(const char* search,
                                                      const std::vector<int16_t>& samples) {
  std::vector<Segment> segments;
  if (ps_set_search(decoder_, search) < 0 || ps_start_utt(decoder_) < 0) return segments;
  ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, TRUE);
  ps_end_utt(decoder_);
  int32 score = 0;
  if (!ps_get_hyp(decoder_, &score)) return segments;
  for (ps_seg_t* seg = ps_seg_iter(decoder_); seg; seg = ps_seg_next(seg)) {
    Segment s;
    s.word = ps_seg_word(seg);
    ps_seg_frames(seg, &s.firstFrame, &s.endFrame);
    ++s.endFrame;
    int32 acoustic = 0, language = 0, backoff = 0;
    ps_seg_prob(seg, &acoustic, &language, &backoff);
    s.acousticScore = acoustic;
    segments.push_back(s);
  }
  return segments;
}

std::vector<WordMark> WordAligner::align(const std::vector<SpokenWord>& words,
                                         const std::vector<int16_t>& samples) {
  std::vector<WordMark> marks(words.size());
  if (words.empty() || samples.empty() || !useLineGrammar(words)) return marks;

  std::vector<Segment> placed = decode(kLineSearch, samples);
  std::vector<Segment> phones = decode(kPhoneSearch, samples);

  size_t next = 0;
  for (const Segment& segment : placed) {
    if (!isWord(segment.word)) continue;
    std::string word = baseWord(segment.word);
    while (next < words.size() && words[next].spelled != word)
      ++next;
    if (next == words.size()) break;
    WordMark& mark = marks[next++];
    mark.firstSample = segment.firstFrame * (kRate / kFramesPerSecond);
    mark.endSample = segment.endFrame * (kRate / kFramesPerSecond);
    // The free recogniser's score over the same frames, each phone counted for its overlap.
    double free = 0;
    for (const Segment& phone : phones) {
      int overlap = std::min(phone.endFrame, segment.endFrame) -
                    std::max(phone.firstFrame, segment.firstFrame);
      if (overlap <= 0) continue;
      free += double(phone.acousticScore) * overlap / (phone.endFrame - phone.firstFrame);
    }
    int frames = std::max(1, segment.endFrame - segment.firstFrame);
    mark.heard =
        free - segment.acousticScore <= kUnclearMarginPerFrame * frames + kShortWordAllowance;
  }
  return marks;
}

}  // namespace speaking
