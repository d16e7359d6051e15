#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace scenario {

// A line the runner cannot read: the run ends at once with status 2 and this message.
struct Unreadable {
  std::string what;
};

// One command line of a script, blanks trimmed: its command word, the words after it, and the
// rest of the line as written (for TEXT, which keeps its inner blanks).
class ScenarioLine {
 public:
  explicit ScenarioLine(const std::string& line);

  const std::string& command() const { return command_; }
  const std::vector<std::string>& words() const { return words_; }

  // TEXT: the rest of the line after `skipWords` words, or a quoted string with \" and \\ as
  // escapes, so that leading or trailing blanks, or nothing at all, can be written.
  std::string text(std::size_t skipWords) const;

 private:
  std::string command_;
  std::string rest_;
  std::vector<std::string> words_;
};

// s without its leading and trailing blanks, tabs and carriage returns.
std::string trim(const std::string& s);

// s as a quoted TEXT, the form ScenarioLine::text reads back.
std::string quoted(const std::string& s);

// A word that must be a whole number of 0 or more.
long long wholeNumber(const std::string& word);

// A word that must be a finite decimal number.
double finiteNumber(const std::string& word);

}  // namespace scenario
