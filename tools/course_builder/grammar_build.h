#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "speech_cache.h"
#include "speech_synthesiser.h"
#include "voice_cast.h"

namespace builder {

// The grammar content: reads the topics of `content`/grammar, writes the narration's
// recordings into `assets`/generated and returns the clip file generated/grammar.json, its text
// measured in the faces of `fonts`.
nlohmann::json buildGrammar(Synthesiser& voices, const SpeechCache& cache, const VoiceCast& cast,
                            const std::filesystem::path& content,
                            const std::filesystem::path& assets, const std::filesystem::path& fonts,
                            int jobs);

}  // namespace builder
