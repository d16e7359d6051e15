#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "lesson_source.h"
#include "line_speech.h"

namespace builder {

// Where each word of each conversation line is said on its track, found once with the speech
// recogniser that marks a learner's try: the "wordTimes" table, {"lines": [{"line": N, "words":
// [{"word", "from", "to", "heard"}]}]}, times in milliseconds from the line's label. A word the
// recogniser does not find clearly in the model is "heard": false (its times are where it was
// placed, or 0 and 0). Each line's words are kept in `cache` under its speech's key, so a build
// aligns only the lines whose speech changed; `threads` align at once.
nlohmann::json wordTimesTable(const std::vector<const LessonLine*>& lines,
                              const std::vector<SpokenLine>& spoken,
                              const std::filesystem::path& cache, int threads);

}  // namespace builder
