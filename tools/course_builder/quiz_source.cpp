/*
 * Turns the text of the quiz source into a QuizSource, or throws a BuildError at the first fault
 * it meets. readQuizSource loads the bytes and hands them to parseQuizSource, which goes line by
 * line, splits fields with the local helpers and puts the expected word through quizAnswerProblem.
 * Completeness can only be judged after the last line, so those checks come last, just before the
 * sort. A QuizSource that is returned therefore holds twenty questions, one for each frame from 1
 * to 21 except 11, along with both group headings and the interlude.
 */
#include "quiz_source.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "build_error.h"

namespace builder {

namespace {

// The words that open a question in the two groups. A closed list: anything else is a typing
// slip or a question in the wrong group.
constexpr std::array<std::string_view, 9> kQuestionWords = {"What",  "Where", "When", "Who", "Whom",
                                                            "Whose", "Which", "Why",  "How"};
// Words must be stored here with one capital and at most six letters, because quizAnswerProblem
// tests the shape before it looks at the list.
constexpr std::array<std::string_view, 20> kYesNoVerbs = {
    "Am",  "Is",  "Are",   "Was",  "Were",  "Do",    "Does", "Did",   "Have", "Has",
    "Had", "Can", "Could", "Will", "Would", "Shall", "May",  "Might", "Must", "Should"};

// Strips "\r" as well, so a source with Windows line endings parses the same. A string of blanks
// alone gives an empty one.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Empty fields are kept, so the field count shows a missing or extra bar: "a | b |" gives "a", "b"
// and "". The result has at least one field, even for an empty string.
std::vector<std::string> splitFields(const std::string& s) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1)
    fields.push_back(trim(s.substr(start, bar - start)));
  fields.push_back(trim(s.substr(start)));
  return fields;
}

// The limit of three digits keeps the later std::stoi from overflowing. Signs are refused, while
// leading zeros pass: "07" is frame 7.
bool isFrameNumber(const std::string& s) {
  return !s.empty() && s.size() <= 3 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <size_t N>
bool listed(const std::array<std::string_view, N>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// The tests run from shape to vocabulary, so "what" is reported for its missing capital and not as
// an unknown word. The length test must stay first, since the next one reads answer[0]. The text
// returned continues a sentence that the caller begins with the answer.
std::string quizAnswerProblem(int frame, const std::string& answer) {
  if (answer.size() < 2 || answer.size() > 6)
    return "must have two to six letters, not " + std::to_string(answer.size()) + " characters";
  if (!(answer[0] >= 'A' && answer[0] <= 'Z')) return "must start with a capital letter";
  for (size_t i = 1; i < answer.size(); ++i) {
    if (!(answer[i] >= 'a' && answer[i] <= 'z'))
      return "must be letters only, lower case after the first (no spaces or punctuation)";
  }
  // Frames below the interlude take question words and frames above it take verbs, so "Is" passes
  // on frame 12 but fails on frame 3. The interlude frame itself matches neither test;
  // parseQuizSource turns it away before calling.
  if (frame < kQuizInterludeFrame && !listed(kQuestionWords, answer))
    return "is not a question word (What, Where, When, Who, Whom, Whose, Which, Why, How)";
  if (frame > kQuizInterludeFrame && !listed(kYesNoVerbs, answer))
    return "is not a verb that opens a yes/no question (Do, Is, Can, ...)";
  return {};
}

QuizSource parseQuizSource(const std::string& fileName, const std::string& source) {
  QuizSource quiz;
  std::map<int, int> rowOfFrame;
  std::istringstream in(source);
  std::string raw;
  int row = 0;
  // Reads `row` by reference, so the message carries the line being parsed at the moment of the
  // call. It always throws, and the code after each call relies on that.
  auto fail = [&](const std::string& problem) {
    throw BuildError(fileName + ":" + std::to_string(row) + ": " + problem);
  };
  bool sawFirst = false, sawSecond = false, sawInterlude = false;
  while (std::getline(in, raw)) {
    ++row;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t colon = line.find(':');
    size_t bar = line.find('|');
    // The key is everything before the first colon, so a question with a colon in its prompt gives
    // a key such as "3 | He said" and falls through to the question branch.
    std::string key = colon == std::string::npos ? "" : trim(line.substr(0, colon));
    if (key == "first" || key == "second" || key == "interlude") {
      std::vector<std::string> f = splitFields(line.substr(colon + 1));
      if (f.size() != 2 || f[0].empty() || f[1].empty())
        fail("expected \"" + key + ": heading | text\"");
      // Picks the flag that belongs to the key, so one test catches a repeated line of any of the
      // three kinds.
      bool& seen = key == "first" ? sawFirst : key == "second" ? sawSecond : sawInterlude;
      if (seen) fail("a second \"" + key + ":\" line");
      seen = true;
      if (key == "interlude") {
        quiz.interludeTitle = f[0];
        quiz.interludeText = f[1];
      } else {
        (key == "first" ? quiz.first : quiz.second) = {f[0], f[1]};
      }
      continue;
    }
    // The bar is tested first, because substr with npos would take the whole line as the frame
    // number.
    if (bar == std::string::npos || !isFrameNumber(trim(line.substr(0, bar))))
      fail("expected \"N | prompt | short answer | expected answer\" or a heading line");
    std::vector<std::string> f = splitFields(line);
    int frame = std::stoi(f[0]);
    std::string question = "question " + f[0] + ": ";
    if (frame == kQuizInterludeFrame) fail(question + "frame 11 is the interlude, not a question");
    if (frame < 1 || frame > kQuizFrames) fail(question + "questions stand on frames 1 to 21");
    // The map is keyed by the number and not its spelling, so "7" and "07" count as the same
    // question. Its value is the earlier line, which the message quotes.
    if (rowOfFrame.count(frame))
      fail(question + "already given on line " + std::to_string(rowOfFrame[frame]));
    // Must come before f[1], f[2] and f[3] are read: up to here only two fields are certain, from
    // the one bar found above.
    if (f.size() != 4) fail(question + "expected four fields separated by \"|\"");
    const std::string& prompt = f[1];
    // The second search starts behind the first three underscores, so a run of five still counts
    // as one gap and a run of six counts as two.
    size_t gap = prompt.find("___");
    if (gap == std::string::npos || prompt.find("___", gap + 3) != std::string::npos)
      fail(question + "the prompt needs exactly one gap \"___\"");
    if (f[2].empty()) fail(question + "the short answer is empty");
    if (std::string problem = quizAnswerProblem(frame, f[3]); !problem.empty())
      fail(question + "the expected answer \"" + f[3] + "\" " + problem);
    rowOfFrame[frame] = row;
    quiz.questions.push_back({frame, prompt, f[2], f[3]});
  }
  // These faults belong to the file as a whole, so the message has no line number, unlike those
  // from `fail`.
  auto missing = [&](const std::string& what) { throw BuildError(fileName + ": no " + what); };
  if (!sawFirst) missing("\"first:\" line");
  if (!sawSecond) missing("\"second:\" line");
  if (!sawInterlude) missing("\"interlude:\" line");
  // Range and duplicates were checked on the way in, so finding each frame here proves the set
  // complete. The lowest missing number is the one reported.
  for (int frame = 1; frame <= kQuizFrames; ++frame) {
    if (frame != kQuizInterludeFrame && !rowOfFrame.count(frame))
      missing("question " + std::to_string(frame));
  }
  // Questions may be written in any order in the source; users of the result get them by frame.
  // Frames are unique by now, so the order is fully determined.
  std::sort(quiz.questions.begin(), quiz.questions.end(),
            [](const QuizQuestion& a, const QuizQuestion& b) { return a.frame < b.frame; });
  return quiz;
}

// Messages about content carry only the file name, while a file that cannot be opened is reported
// with its path as given.
QuizSource readQuizSource(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BuildError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseQuizSource(file.filename().string(), text.str());
}

}  // namespace builder
