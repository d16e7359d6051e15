/*
 * Turns the slides' sentences into one recording for each speaking clip. The sentences of all
 * passages go into one flat list, where a passage finds its own through `first` and `count`, so
 * the list's order must hold throughout. The speech is made once at the natural rate to choose
 * each passage's stretch, then at the chosen stretch until no passage asks for a quicker one. Only
 * then are the start frames final, and pooled tasks write the recordings from the shared speech.
 */
#include "grammar_narration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "course/course_contract.h"
#include "keyed_work_pool.h"
#include "line_speech.h"
#include "track_recording.h"

namespace builder {

namespace {

// One passage on its way through the build: its sentences are [first, first + count) of the
// flat list that goes to the synthesiser.
struct PassageWork {
  const NarrationRule* rule;
  Passage passage;
  std::string where;
  size_t first = 0;
  size_t count = 0;
  double stretch = 1.0;
  RepeatedSentences repeated;
  std::vector<int> starts;
};

// Rounds up, so that a sentence's last partial frame still counts as speech. The small subtraction
// keeps a product such as 48.0000000001, meant as 48, from becoming 49.
int framesOf(double seconds) {
  return static_cast<int>(std::ceil(seconds * double(course::kFramesPerSecond) - 1e-9));
}

// Counts the starts of runs of non-space characters, so doubled spaces add no words. Only the
// space character separates.
size_t wordCount(const std::string& text) {
  size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    bool letter = c != ' ';
    if (letter && !inWord) ++words;
    inWord = letter;
  }
  return words;
}

}  // namespace

std::vector<BuiltNarration> buildGrammarNarration(Synthesiser& voices, const SpeechCache& cache,
                                                  const VoiceCast& cast,
                                                  const std::vector<GrammarTopic>& topics,
                                                  const std::vector<NarrationRule>& rules,
                                                  const std::filesystem::path& assets, int jobs,
                                                  const NarrationPace& pace) {
  const SpeakerVoice& narrator = cast.voiceOf(kNarrator);
  std::vector<PassageWork> work;
  std::vector<const std::string*> sentences;
  for (const NarrationRule& rule : rules) {
    if (!rule.speaks) continue;
    // Topics are numbered from 1 and stored from 0; at() throws if the rule names a topic that is
    // not there.
    const GrammarTopic& topic = topics.at(rule.topic - 1);
    std::vector<Passage> passages = passagesOf(rule);
    // Passages and slides are paired by index below, so their numbers must agree.
    if (passages.size() != topic.slides.size()) {
      throw BuildError(topic.file + ": " + std::to_string(topic.slides.size()) + " slides for " +
                       std::to_string(passages.size()) + " passages of " + rule.name);
    }
    for (size_t p = 0; p < passages.size(); ++p) {
      const std::vector<NarrationSentence>& narration = topic.slides[p].narration;
      PassageWork& w = work.emplace_back();
      w.rule = &rule;
      w.passage = passages[p];
      w.where = passageName(rule.topic, passages[p], topic.slides[p].heading);
      w.first = sentences.size();
      w.count = narration.size();
      for (const NarrationSentence& s : narration) {
        sentences.push_back(&s.text);
        w.repeated.push_back(s.repeat);
      }
    }
  }
  // Reads each stretch at the moment of the call, so the same lambda serves the natural round,
  // where every stretch is still 1.0, and the later rounds. It walks the passages in the order
  // that filled `sentences`, so request i is sentence i.
  auto requests = [&] {
    std::vector<SpeechRequest> out;
    for (const PassageWork& w : work) {
      for (size_t i = 0; i < w.count; ++i) {
        out.push_back({*sentences[w.first + i], {narrator.voice, narrator.f0Shift, w.stretch}});
      }
    }
    return out;
  };

  // The natural rate first: it decides how slowly each passage can be spoken.
  {
    std::vector<SpokenLine> natural =
        speakLines(voices, cache, requests(), jobs, "grammar speech (natural rate)");
    std::string problems;
    double total = 0;
    size_t words = 0;
    for (size_t i = 0; i < natural.size(); ++i) {
      total += natural[i].seconds;
      words += wordCount(*sentences[i]);
    }
    std::printf("grammar speech: %zu words in %.0f s at the natural rate (%.2f words a second)\n",
                words, total, words / std::max(total, 1.0));
    for (PassageWork& w : work) {
      std::vector<double> seconds;
      for (size_t i = 0; i < w.count; ++i)
        seconds.push_back(natural[w.first + i].seconds);
      try {
        w.stretch = choosePassageStretch(w.where, w.passage, seconds, w.repeated, pace);
      } catch (const PassageDoesNotFit& e) {
        problems += problems.empty() ? e.what() : std::string("\n  ") + e.what();
      }
    }
    // Every passage that needs rewriting at once, not one per build.
    if (!problems.empty()) throw BuildError(problems);
  }
  // Slowed speech is not quite as long as the natural rate foretells: a passage that comes out
  // too long is spoken again one step quicker.
  std::vector<SpokenLine> spoken;
  // Ends because each further round lowers at least one stretch by a step and none goes below the
  // fastest: with the default pace 1.10 can become 1.05 and then 1.00. The whole list is requested
  // each round, which keeps the indexes into `spoken` valid.
  for (;;) {
    spoken = speakLines(voices, cache, requests(), jobs, "grammar speech (narration pace)");
    bool again = false;
    for (PassageWork& w : work) {
      std::vector<int> frames;
      for (size_t i = 0; i < w.count; ++i)
        frames.push_back(framesOf(spoken[w.first + i].seconds));
      // The tolerance lets 1.05 - 0.05 count as 1.0 despite floating-point error. A passage still
      // too long at the fastest pace goes on to layOutPassage, which throws.
      if (!passageFits(w.passage, frames, w.repeated, pace) &&
          w.stretch - pace.step >= pace.fastest - 1e-9) {
        w.stretch -= pace.step;
        again = true;
        continue;
      }
      w.starts = layOutPassage(w.where, w.passage, frames, w.repeated, pace);
    }
    if (!again) break;
  }
  for (const PassageWork& w : work) {
    const int last = framesOf(spoken[w.first + w.count - 1].seconds);
    // The report takes the first pause alone: starts 14 and 100 with 56 frames of speech between
    // them give 30.
    const int pause =
        w.count > 1 ? w.starts[1] - w.starts[0] - framesOf(spoken[w.first].seconds) : 0;
    std::printf("grammar: %s %s: stretch %.2f, pauses %.1f s, ends %.1f s before its cue\n",
                w.rule->name.c_str(), w.passage.label.empty() ? "frame 2" : w.passage.label.c_str(),
                w.stretch, pause / double(course::kFramesPerSecond),
                (w.passage.end - w.starts.back() - last) / double(course::kFramesPerSecond));
  }

  std::vector<BuiltNarration> built;
  std::vector<KeyedTask> encoding;
  for (const NarrationRule& rule : rules) {
    BuiltNarration& b = built.emplace_back();
    // The result points into `rules`, which must therefore outlive it; a silent clip still gets
    // its entry and labels.
    b.rule = &rule;
    b.labels = passageLabels(rule);
    if (!rule.speaks) continue;
    b.soundFile = narrationSoundFile(rule);
    TrackLayout layout;
    layout.frameCount = rule.endFrame;
    std::vector<const SpokenLine*> lines;
    double slowest = 0, quickest = 10;
    int shortestPause = 1 << 30, longestPause = 0;
    for (const PassageWork& w : work) {
      // Compared by address, which works because `work` was filled from the same `rules`.
      if (w.rule != &rule) continue;
      slowest = std::max(slowest, w.stretch);
      quickest = std::min(quickest, w.stretch);
      for (size_t i = 0; i < w.count; ++i) {
        layout.labelFrames.push_back(w.starts[i]);
        lines.push_back(&spoken[w.first + i]);
        b.sentences.push_back({w.starts[i], framesOf(spoken[w.first + i].seconds),
                               *sentences[w.first + i], w.repeated[i]});
        if (i > 0) {
          int pause = w.starts[i] - w.starts[i - 1] - framesOf(spoken[w.first + i - 1].seconds);
          shortestPause = std::min(shortestPause, pause);
          longestPause = std::max(longestPause, pause);
        }
      }
    }
    // The layout and the line pointers are copied because they are locals of this turn of the
    // loop. What is captured by reference, and the speech the pointers lead to, lasts until
    // runKeyedTasks returns below.
    encoding.push_back(
        {rule.name,
         [&assets, &rule, layout, lines, slowest, quickest, shortestPause, longestPause] {
           std::filesystem::path file = assets / narrationSoundFile(rule);
           bool written =
               writeTrackRecording(file, "Grammar narration " + rule.name, layout, lines);
           std::printf(
               "grammar: %s %zu sentences, stretch %.2f to %.2f, pauses %.1f to %.1f s, "
               "%.1f MB%s\n",
               rule.name.c_str(), lines.size(), quickest, slowest,
               shortestPause / double(course::kFramesPerSecond),
               longestPause / double(course::kFramesPerSecond),
               std::filesystem::file_size(file) / 1e6, written ? "" : " (unchanged)");
           std::fflush(stdout);
         }});
  }
  runKeyedTasks(std::move(encoding), jobs);
  return built;
}

}  // namespace builder
