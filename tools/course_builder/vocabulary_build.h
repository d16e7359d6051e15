#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "lesson_source.h"
#include "speech_cache.h"
#include "speech_synthesiser.h"
#include "voice_cast.h"

namespace builder {

// Makes the vocabulary panel from content/vocabulary/: lays each section out (stopping the
// build when one does not fit), speaks every word in the narrator's voice and writes each
// section's voice under the content folder. Returns the panel's clip file.
nlohmann::json buildVocabulary(const std::filesystem::path& content,
                               const std::filesystem::path& assets,
                               const std::filesystem::path& fonts,
                               const std::vector<Lesson>& lessons, const VoiceCast& cast,
                               Synthesiser& synthesiser, const SpeechCache& cache, int jobs);

}  // namespace builder
