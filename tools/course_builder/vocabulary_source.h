#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lesson_source.h"

namespace builder {

// One word or short phrase of a lesson's vocabulary, with where the lesson first uses it.
struct VocabularyWord {
  std::string word;
  std::string partOfSpeech;
  std::string meaning;
  int line = 0;         // the course line it first appears on
  std::string example;  // the sentence of that line that holds it
  size_t markAt = 0;    // where the word stands in `example` (bytes)
  size_t markLength = 0;
  size_t lineAt = 0;  // where it stands in its line, which orders words of one line
};

struct VocabularySection {
  int lesson = 0;
  std::string title;
  std::vector<VocabularyWord> words;  // in the order the lesson first uses them
};

// Parses one lesson's word list: "word | part of speech | meaning" a line, '#' comments. Each
// word is looked up in the lesson's own lines (whole words, any case); a word the lesson does
// not use stops the build, naming the lesson and the word. Faults name the file and its line.
VocabularySection parseVocabulary(const std::string& fileName, const std::string& source,
                                  const Lesson& lesson);

// Reads lesson01.txt onwards from `folder`, one file per lesson.
std::vector<VocabularySection> readVocabulary(const std::filesystem::path& folder,
                                              const std::vector<Lesson>& lessons);

}  // namespace builder
