/*
 * Runs the grammar build from start to end: reads the topics, has their narration spoken, lays out
 * the slides, and writes a report of where each sentence falls. The narration comes before the
 * slides because the clips take their labels, sounds and lengths from it.
 */
#include "grammar_build.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "grammar_clips.h"
#include "grammar_narration.h"
#include "grammar_sources.h"
#include "vocabulary_text.h"

namespace builder {

nlohmann::json buildGrammar(Synthesiser& voices, const SpeechCache& cache, const VoiceCast& cast,
                            const std::filesystem::path& content,
                            const std::filesystem::path& assets, const std::filesystem::path& fonts,
                            int jobs) {
  // A steady clock, so a change of the system's time can't distort the duration printed at the
  // end.
  auto started = std::chrono::steady_clock::now();
  std::vector<GrammarTopic> topics = readGrammarTopics(content / "grammar");
  std::vector<BuiltNarration> narration =
      buildGrammarNarration(voices, cache, cast, topics, narrationRules(), assets, jobs);
  // The slides are measured in the face the app draws them with.
  TextMeasure measure(fonts);
  nlohmann::json clips =
      grammarClips(topics, narration, [&](const std::string& text, int size, bool bold) {
        // Empty text counts as zero wide without asking the measure.
        return text.empty() ? 0 : measure.width(text, size, bold);
      });
  // Where each sentence speaks, for the reports that listen to the narration.
  nlohmann::json sentences = nlohmann::json::object();
  for (const BuiltNarration& b : narration) {
    // Clips that never speak are left out of the report, so a missing name there means silence.
    if (b.soundFile.empty()) continue;
    nlohmann::json& clip = sentences[b.rule->name];
    clip["file"] = b.soundFile;
    for (const LaidSentence& s : b.sentences) {
      // The first push turns the missing entry into an array; a clip with a recording but no
      // sentences has no "sentences" key.
      clip["sentences"].push_back({{"frame", s.frame},
                                   {"speechFrames", s.speechFrames},
                                   {"text", s.text},
                                   {"repeat", s.repeat}});
    }
  }
  const std::filesystem::path report = assets / "generated" / "narration-sentences.json";
  // The stream is a temporary, so the file is flushed and closed when this statement ends. It
  // creates no folders: assets/generated has to exist by now.
  std::ofstream(report) << nlohmann::json{{"voice", cast.voiceOf(kNarrator).voice},
                                          {"fps", course::kFramesPerSecond},
                                          {"clips", sentences}}
                               .dump(1)
                        << '\n';
  std::printf("grammar: %zu topics, %zu narration clips, %.1f s\n", topics.size(), narration.size(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return clips;
}

}  // namespace builder
