#include "grammar_build.h"

#include <cstdio>

#include "grammar_clips.h"
#include "grammar_narration.h"
#include "grammar_sources.h"
#include "grammar_text_width.h"

namespace builder {

nlohmann::json buildGrammar(FliteSpeech& flite, const SpeechCache& cache, const VoiceCast& cast,
                            const std::filesystem::path& content,
                            const std::filesystem::path& assets, int jobs) {
  std::vector<GrammarTopic> topics = readGrammarTopics(content / "grammar");
  std::vector<BuiltNarration> narration =
      buildGrammarNarration(flite, cache, cast, topics, narrationRules(), assets, jobs);
  // The slides are measured in the face the app draws them with.
  GrammarTextWidth width(assets / "fonts");
  std::printf("grammar: %zu topics, %zu narration clips\n", topics.size(), narration.size());
  return grammarClips(topics, narration, std::ref(width));
}

}  // namespace builder
