#include "speaking/word_aligner.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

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
  Grammar phones{2, 1, {}};
  for (const char* phone : kPhones) {
    std::string word = std::string("phone_") + phone;
    ps_add_word(decoder_, word.c_str(), phone, FALSE);
    const double share = 1.0 / double(std::size(kPhones));
    phones.arcs.push_back({0, 1, word, share});
    phones.arcs.push_back({1, 1, word, share});
  }
  if (!useGrammar(kPhoneSearch, phones)) {
    ps_free(decoder_);
    cmd_ln_free_r(config_);
    throw std::runtime_error("speech recogniser: the phone grammar is refused");
  }
}

WordAligner::~WordAligner() {
  ps_free(decoder_);
  cmd_ln_free_r(config_);
}

// Made as a state graph rather than parsed from a grammar's text: the decoder's grammar parser
// leaks a little of every grammar it reads.
bool WordAligner::useGrammar(const char* name, const Grammar& grammar) {
  logmath_t* logs = ps_get_logmath(decoder_);
  const float languageWeight = cmd_ln_float32_r(ps_get_config(decoder_), "-lw");
  fsg_model_t* graph = fsg_model_init(name, logs, languageWeight, grammar.states);
  if (!graph) return false;
  graph->start_state = 0;
  graph->final_state = grammar.finalState;
  for (const Grammar::Arc& arc : grammar.arcs) {
    const int32 logProbability = logmath_log(logs, arc.probability);
    if (arc.word.empty()) {
      fsg_model_null_trans_add(graph, arc.from, arc.to, logProbability);
    } else {
      fsg_model_trans_add(graph, arc.from, arc.to, logProbability,
                          fsg_model_word_add(graph, arc.word.c_str()));
    }
  }
  // The decoder keeps its own hold on the graph.
  const bool taken = ps_set_fsg(decoder_, name, graph) == 0;
  fsg_model_free(graph);
  return taken;
}

bool WordAligner::useLineGrammar(const std::vector<SpokenWord>& words) {
  Grammar line{1, 0, {}};
  for (const SpokenWord& word : words) {
    const std::vector<std::string>& pronunciations = dictionary_.pronunciationsOf(word.spelled);
    if (pronunciations.empty()) continue;  // cannot be checked: left unclear
    const int from = line.states - 1;
    // Each way of saying it is a word of its own, "read_2" the second: the decoder's own
    // handling of alternatives breaks when a grammar is replaced.
    for (size_t i = 0; i < pronunciations.size(); ++i) {
      std::string entry = i == 0 ? word.spelled : word.spelled + "_" + std::to_string(i + 1);
      // A word already in the decoder's dictionary is refused again, harmlessly.
      ps_add_word(decoder_, entry.c_str(), pronunciations[i].c_str(), FALSE);
      line.arcs.push_back({from, from + 1, entry, 1.0 / double(pronunciations.size())});
    }
    ++line.states;
  }
  if (line.states == 1) return false;
  line.finalState = line.states - 1;
  // After its first word the line may end anywhere: a try cut short still places the words it
  // has.
  for (int state = 1; state < line.finalState; ++state)
    line.arcs.push_back({state, line.finalState, "", 0.5});
  // The decoder frees a grammar that is replaced while it is the current search.
  ps_set_search(decoder_, kPhoneSearch);
  return useGrammar(kLineSearch, line);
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
