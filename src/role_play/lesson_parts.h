#pragma once

#include <string>
#include <vector>

#include "course/lesson_texts.h"

namespace role_play {

// The speakers of lesson `lesson` (1 to 10) in the order they first speak, each once; lines
// the table gives no speaker (a narrator's title) are nobody's part.
std::vector<std::string> lessonParts(const course::LessonTexts& texts, int lesson);

// The part after `part` in `parts`, the first when `part` is none of them, and "" (no part)
// after the last: what a tap on "Take a part" moves to.
std::string partAfter(const std::vector<std::string>& parts, const std::string& part);

}  // namespace role_play
