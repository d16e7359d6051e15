/*
 * Turns an answer that missed into one hint the learner can act on, or an empty string when none
 * fits. The tests run in a fixed order and the first that fits decides: outer blanks, case, inner
 * blanks, another question's word, then a slip of one letter. Blanks around the word are measured
 * first and set aside, so the later tests see the bare word and their hints can carry the note
 * about the spaces in front.
 */
#include "quiz/answer_explanation.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/question_numbers.h"

namespace quiz {

namespace {

// The characters of UTF-8 text, each as its own bytes, so that "one letter" means one letter
// also where the learner's keyboard gives a letter of several bytes.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> chars;
  std::size_t start = 0;
  // Runs one step past the last byte so that the final character is closed too; empty text gives
  // no characters.
  for (std::size_t i = 1; i <= text.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character, so a cut never falls before one.
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      chars.push_back(text.substr(start, i - start));
      start = i;
    }
  }
  return chars;
}

// Bytes of longer UTF-8 characters lie outside A to Z and pass unchanged, so folding cannot break
// them, but "É" and "é" stay different.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = lowerAscii(c);
  return out;
}

bool sameLetter(std::string_view a, std::string_view b) {
  return folded(a) == folded(b);
}

enum class OneLetter { No, Wrong, Missing, TooMany, Swapped };

// Whether `typed` is one letter away from `answer`, letters compared without their case.
OneLetter oneLetterAway(std::string_view typed, std::string_view answer) {
  const std::vector<std::string_view> t = characters(typed);
  const std::vector<std::string_view> a = characters(answer);
  std::size_t front = 0;
  while (front < t.size() && front < a.size() && sameLetter(t[front], a[front]))
    ++front;
  // Counting from the back stops where the front count ended, so no character is matched twice:
  // "leter" against "letter" gives front 3 and back 2, leaving 0 and 1, a missing letter.
  std::size_t back = 0;
  while (back < t.size() - front && back < a.size() - front &&
         sameLetter(t[t.size() - 1 - back], a[a.size() - 1 - back]))
    ++back;
  const std::size_t tLeft = t.size() - front - back;
  const std::size_t aLeft = a.size() - front - back;
  if (tLeft == 1 && aLeft == 1) return OneLetter::Wrong;
  if (tLeft == 0 && aLeft == 1) return OneLetter::Missing;
  if (tLeft == 1 && aLeft == 0) return OneLetter::TooMany;
  // "recieve" against "receive" leaves "ie" and "ei", which match crosswise.
  if (tLeft == 2 && aLeft == 2 && sameLetter(t[front], a[front + 1]) &&
      sameLetter(t[front + 1], a[front]))
    return OneLetter::Swapped;
  return OneLetter::No;
}

// The frames of the questions whose own answer `word` is and this one's is not.
std::vector<int> questionsAnsweredBy(std::string_view word, int frame,
                                     const ExpectedAnswers& expected) {
  std::vector<int> frames;
  for (int other = 1; other <= kQuestionFrames; ++other) {
    // Questions that share this answer are skipped, since the word would then be right here too.
    if (other == kInterludeFrame || expected.of(other) == expected.of(frame)) continue;
    if (sameLetter(word, expected.of(other))) frames.push_back(other);
  }
  return frames;
}

std::vector<int> shownNumbers(const std::vector<int>& frames) {
  std::vector<int> numbers;
  for (int frame : frames)
    numbers.push_back(questionNumberOnFrame(frame));
  return numbers;
}

std::string spaceNote(std::size_t before, std::size_t after) {
  auto spaces = [](std::size_t n) { return n == 1 ? "space" : "spaces"; };
  if (before > 0 && after > 0) return "Take out the spaces before and after the word.";
  if (before > 0) return std::string("Take out the ") + spaces(before) + " before the word.";
  if (after > 0) return std::string("Take out the ") + spaces(after) + " after the word.";
  return "";
}

std::string joined(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + " " + second;
}

}  // namespace

std::string explainMiss(const std::string& typed, int frame, const ExpectedAnswers& expected) {
  const std::string& answer = expected.of(frame);
  if (typed == answer) return "";
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string::npos) return "The box is empty: type the word first.";
  const std::size_t last = typed.find_last_not_of(" \t");
  const std::string_view word = std::string_view(typed).substr(first, last - first + 1);
  // For "  Cat " first is 2 and last is 4, so the word has 3 bytes, with 2 blanks before it and 1
  // after.
  const std::string spaces = spaceNote(first, typed.size() - 1 - last);
  if (word == answer) return spaces;

  if (sameLetter(word, answer)) {
    // The word holds at least one character here, so substr(1) cannot throw. "paris" differs from
    // "Paris" in the first letter alone, "PARIS" also in the rest.
    const bool onlyTheFirst = word.substr(1) == std::string_view(answer).substr(1);
    return joined(spaces, onlyTheFirst
                              ? "Start with a capital letter: " + answer
                              : "Write a capital first letter, then small ones: " + answer);
  }
  std::string closed(word);
  // Must come before the letter comparison, which would call the blank in "note book" one letter
  // too many.
  std::erase_if(closed, [](char c) { return c == ' ' || c == '\t'; });
  if (sameLetter(closed, answer)) return joined(spaces, "Write it as one word: " + answer);
  // Asked before the letter comparison, so that another question's word is named as such even when
  // it lies one letter from this answer.
  const std::vector<int> others = questionsAnsweredBy(word, frame, expected);
  if (!others.empty()) {
    return joined(spaces, "\u201c" + expected.of(others.front()) + "\u201d is the word for " +
                              questionsNamed(shownNumbers(others)) + ", not this one.");
  }
  switch (oneLetterAway(word, answer)) {
    case OneLetter::Wrong:
      return joined(spaces, "One letter is wrong: " + answer);
    case OneLetter::Missing:
      return joined(spaces, "One letter is missing: " + answer);
    case OneLetter::TooMany:
      return joined(spaces, "One letter too many: " + answer);
    case OneLetter::Swapped:
      return joined(spaces, "Two letters are the wrong way round: " + answer);
    case OneLetter::No:
      break;
  }
  return "";
}

}  // namespace quiz
