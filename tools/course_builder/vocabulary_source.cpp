/*
 * Turns a lesson's word list into a section in which each word carries the sentence and byte
 * offsets where the lesson first uses it. Rows are split, checked for duplicates and searched for
 * in the lesson's lines as they are read; the word count is checked and the sorting done once all
 * rows are in. Reading a folder repeats this for each lesson, so one bad list ends the whole run.
 */
#include "vocabulary_source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>

#include "build_error.h"

namespace builder {

namespace {

constexpr size_t kFewestWords = 10;
constexpr size_t kMostWords = 16;

// Works byte by byte and keeps the length, so an offset found in the lowered copy also holds in
// the original text.
std::string lowerCase(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '-';
}

// Where `word` first stands in `text` as a whole word or phrase, ignoring case.
std::optional<size_t> findWhole(const std::string& text, const std::string& word) {
  const std::string haystack = lowerCase(text), needle = lowerCase(word);
  // Resumes one byte after a rejected hit: "art" in "party art" is refused at 1, where 'p'
  // precedes it, and accepted at 6.
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    size_t end = at + needle.size();
    bool startsWord = at == 0 || !isWordCharacter(haystack[at - 1]);
    // A possessive or a closing quote may follow: "Tom's" holds "Tom".
    bool endsWord =
        end == haystack.size() || !isWordCharacter(haystack[end]) ||
        (haystack[end] == '\'' && (end + 1 == haystack.size() ||
                                   !std::isalpha(static_cast<unsigned char>(haystack[end + 1]))));
    if (startsWord && endsWord) return at;
  }
  return std::nullopt;
}

// The sentence of `text` around the byte `at`: from after the previous '.', '!' or '?' that
// ends a sentence to its own end.
std::pair<size_t, size_t> sentenceAround(const std::string& text, size_t at) {
  // The mark must be followed by a space or the end of the text, so the dot in "3.5" does not
  // split a sentence.
  auto endsSentence = [&](size_t i) {
    return (text[i] == '.' || text[i] == '!' || text[i] == '?') &&
           (i + 1 == text.size() || text[i + 1] == ' ');
  };
  size_t begin = 0;
  for (size_t i = at; i-- > 0;) {
    if (endsSentence(i)) {
      begin = i + 1;
      break;
    }
  }
  while (begin < text.size() && text[begin] == ' ')
    ++begin;
  size_t end = text.size();
  for (size_t i = at; i < text.size(); ++i) {
    if (endsSentence(i)) {
      end = i + 1;
      break;
    }
  }
  return {begin, end};
}

}  // namespace

VocabularySection parseVocabulary(const std::string& fileName, const std::string& source,
                                  const Lesson& lesson) {
  VocabularySection section;
  section.lesson = lesson.number;
  section.title = lesson.title;
  forEachSourceRow(fileName, source, [&](const std::string& line, const SourceFault& fail) {
    if (line[0] == '#') return;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    // getline yields nothing after a final '|', so "a | b |" counts as two fields and is refused.
    for (std::string field; std::getline(parts, field, '|');)
      fields.push_back(trim(field));
    if (fields.size() != 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) {
      fail("expected \"word | part of speech | meaning\"");
    }
    VocabularyWord word;
    word.word = fields[0];
    word.partOfSpeech = fields[1];
    word.meaning = fields[2];
    for (const VocabularyWord& before : section.words) {
      if (lowerCase(before.word) == lowerCase(word.word)) fail("\"" + word.word + "\" twice");
    }
    for (const LessonLine& l : lesson.lines) {
      if (auto at = findWhole(l.text, word.word)) {
        auto [begin, end] = sentenceAround(l.text, *at);
        word.line = l.number;
        word.example = l.text.substr(begin, end - begin);
        // Rebased from the line to the sentence: a word at 9 in a sentence that begins at 4 is
        // marked at 5.
        word.markAt = *at - begin;
        word.markLength = word.word.size();
        word.lineAt = *at;
        break;
      }
    }
    if (word.line == 0) {
      fail("lesson " + std::to_string(lesson.number) + " never uses the word \"" + word.word +
           "\"");
    }
    section.words.push_back(std::move(word));
  });
  // Both limits are allowed, and an empty list fails here with 0 words.
  if (section.words.size() < kFewestWords || section.words.size() > kMostWords) {
    throw BuildError(fileName + ": " + std::to_string(section.words.size()) +
                     " words; a lesson has " + std::to_string(kFewestWords) + " to " +
                     std::to_string(kMostWords));
  }
  // The order in which the learner meets them; within one line, the order in the line.
  std::stable_sort(section.words.begin(), section.words.end(),
                   [](const VocabularyWord& a, const VocabularyWord& b) {
                     // Words that start at the same byte, such as "ice" and "ice cream", compare
                     // equal and keep their order from the list.
                     return a.line != b.line ? a.line < b.line : a.lineAt < b.lineAt;
                   });
  return section;
}

std::vector<VocabularySection> readVocabulary(const std::filesystem::path& folder,
                                              const std::vector<Lesson>& lessons) {
  std::vector<VocabularySection> sections;
  for (const Lesson& lesson : lessons) {
    char name[32];
    // Two digits at least: lesson 3 reads lesson03.txt, lesson 120 reads lesson120.txt.
    std::snprintf(name, sizeof name, "lesson%02d.txt", lesson.number);
    sections.push_back(
        parseVocabulary(std::string("vocabulary/") + name, readSourceFile(folder / name), lesson));
  }
  return sections;
}

}  // namespace builder
