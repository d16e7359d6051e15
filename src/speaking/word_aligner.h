#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "speaking/pronouncing_dictionary.h"
#include "speaking/spoken_words.h"

struct ps_decoder_s;
struct cmd_ln_s;

namespace speaking {

// Where a word of the line was found in a recording, and whether it came through.
struct WordMark {
  bool heard = false;
  int firstSample = 0;  // at the recogniser's rate; both 0 when the word was not found at all
  int endSample = 0;
};

// Finds the words of one line in a recording with the speech recogniser, offline: a grammar of
// the line's own words in their order, over a dictionary of those words alone, places them;
// then each word's stretch is heard again by a free phone recogniser, and a word whose sounds
// the free recogniser matches clearly better than the word's own is unclear. One decoder, used
// by one thread at a time.
class WordAligner {
 public:
  static constexpr int kRate = 16000;  // the acoustic model's rate
  static constexpr int kFramesPerSecond = 100;

  // `modelFolder` holds the en-us acoustic model (en-us/), its phone model and dictionary.
  // Throws std::runtime_error naming what could not be loaded.
  explicit WordAligner(const std::string& modelFolder);
  ~WordAligner();
  WordAligner(const WordAligner&) = delete;
  WordAligner& operator=(const WordAligner&) = delete;

  // One mark per word of `words`, in order; every word unclear in a recording with no speech.
  std::vector<WordMark> align(const std::vector<SpokenWord>& words,
                              const std::vector<int16_t>& samples);

 private:
  struct Segment {
    std::string word;
    int firstFrame, endFrame;  // [first, end) in frames of 10 ms
    int acousticScore;
  };
  std::vector<Segment> decode(const char* search, const std::vector<int16_t>& samples);
  // A word graph: arcs between states 0 (the start) to `states` - 1, each labelled with a word
  // of the decoder's dictionary ("" for an arc that says nothing), with its probability.
  struct Grammar {
    struct Arc {
      int from, to;
      std::string word;
      double probability;
    };
    int states;
    int finalState;
    std::vector<Arc> arcs;
  };
  bool useGrammar(const char* name, const Grammar& grammar);
  bool useLineGrammar(const std::vector<SpokenWord>& words);

  PronouncingDictionary dictionary_;
  cmd_ln_s* config_ = nullptr;
  ps_decoder_s* decoder_ = nullptr;
};

}  // namespace speaking
