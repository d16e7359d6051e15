#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "vocabulary_source.h"

namespace builder {

// The clip file of the review panel: the main screen's "Review" control, and `reviewp` with its
// card and progress frames. Its voices are the vocabulary's word voices and the three tracks,
// placed again under the panel so that the panel speaks without moving the conversation.
nlohmann::json reviewClips();

// generated/review-words.json: every word of the vocabulary with its meaning and the sentence
// of the lesson it first appears in.
nlohmann::json reviewWordsTable(const std::vector<VocabularySection>& sections);

}  // namespace builder
