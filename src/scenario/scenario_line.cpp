/*
 * Splits a script line into its command, its words and the untouched rest, and turns words into
 * checked numbers. The word split ignores quotes, so quoted text is parsed from the rest, when
 * asked for. Malformed text or numbers throw Unreadable.
 */
#include "scenario/scenario_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "scenario/number_format.h"

namespace scenario {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

ScenarioLine::ScenarioLine(const std::string& line) {
  size_t space = line.find_first_of(" \t");
  command_ = line.substr(0, space);
  rest_ = space == std::string::npos ? std::string() : trim(line.substr(space));
  std::istringstream in(rest_);
  std::string w;
  while (in >> w)
    words_.push_back(w);
}

std::string ScenarioLine::text(std::size_t skipWords) const {
  std::string t = rest_;
  for (size_t i = 0; i < skipWords; ++i) {
    size_t at = t.find_first_of(" \t");
    // Trimming puts the next word at position 0; otherwise the next search would stop at the blank
    // just reached.
    t = at == std::string::npos ? std::string() : trim(t.substr(at));
  }
  if (t.empty() || t[0] != '"') return t;
  std::string out;
  size_t i = 1;
  for (; i < t.size() && t[i] != '"'; ++i) {
    // Steps onto the escaped character, so that \" adds a quote instead of ending the loop.
    if (t[i] == '\\' && i + 1 < t.size()) ++i;
    out += t[i];
  }
  if (i >= t.size()) throw Unreadable{"unterminated quoted text"};
  if (!trim(t.substr(i + 1)).empty()) throw Unreadable{"text after the closing quote"};
  return out;
}

long long wholeNumber(const std::string& word) {
  long long v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // "12x" parses as 12 but stops short of the end; an overflowing number sets ec.
  if (ec != std::errc() || p != word.data() + word.size() || v < 0)
    throw Unreadable{"bad number \"" + word + "\""};
  return v;
}

double finiteNumber(const std::string& word) {
  std::optional<double> v = parseReal(word);
  // The parse accepts "inf" and "nan", hence the finite check.
  if (!v || !std::isfinite(*v)) throw Unreadable{"bad number \"" + word + "\""};
  return *v;
}

}  // namespace scenario
