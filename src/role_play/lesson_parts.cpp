/*
 * Derives a lesson's parts from the speakers of its line range and steps through that list, an
 * empty string standing for no part.
 */
#include "role_play/lesson_parts.h"

#include <algorithm>

#include "course/line_table.h"

namespace role_play {

std::vector<std::string> lessonParts(const course::LessonTexts& texts, int lesson) {
  std::vector<std::string> parts;
  for (const course::Lesson& l : course::lessons()) {
    if (l.number != lesson) continue;
    for (int line = l.firstLine; line <= l.lastLine; ++line) {
      const std::string& speaker = texts.speaker(line);
      if (!speaker.empty() && std::find(parts.begin(), parts.end(), speaker) == parts.end())
        parts.push_back(speaker);
    }
  }
  return parts;
}

std::string partAfter(const std::vector<std::string>& parts, const std::string& part) {
  auto at = std::find(parts.begin(), parts.end(), part);
  // With parts A and B, "" gives A, A gives B and B gives "", so repeated steps go round; an empty
  // list gives "".
  if (part.empty() || at == parts.end()) return parts.empty() ? "" : parts.front();
  return ++at == parts.end() ? "" : *at;
}

}  // namespace role_play
