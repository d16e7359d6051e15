#pragma once

#include <string>
#include <vector>

#include "lesson_source.h"
#include "track_rules.h"

namespace builder {

// The track that carries line `line` (1 to 265).
const TrackRule& trackOfLine(int line);

// The segment label a line cue names: "s<n>", except "ss112".
std::string segmentLabel(int line);

// The pose label the conversation logic expects on `line`.
std::string expectedPose(int line);

// Checks the line count and every line's pose against the fixed table; a mismatch stops the
// build naming the lesson file line.
void checkLineTable(const std::vector<Lesson>& lessons);

}  // namespace builder
