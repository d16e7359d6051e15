#pragma once

#include <filesystem>
#include <vector>

#include "grammar_clips.h"
#include "grammar_passage_layout.h"
#include "grammar_sources.h"
#include "speech_cache.h"
#include "speech_synthesiser.h"
#include "voice_cast.h"

namespace builder {

// Speaks the narration of `rules` (the course's are narrationRules()) from the topics' slides in
// the narrator's voice, cached like the lines, lays each passage between its label and its
// cue, and writes each speaking clip's recording into `assets`. Throws BuildError naming the
// topic and passage of every passage that cannot be laid.
std::vector<BuiltNarration> buildGrammarNarration(Synthesiser& voices, const SpeechCache& cache,
                                                  const VoiceCast& cast,
                                                  const std::vector<GrammarTopic>& topics,
                                                  const std::vector<NarrationRule>& rules,
                                                  const std::filesystem::path& assets, int jobs,
                                                  const NarrationPace& pace = {});

}  // namespace builder
