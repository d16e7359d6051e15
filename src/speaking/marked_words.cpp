/*
 * Sorts a try's words into two lists by their marks, keeping line order, and turns each list into
 * one sentence.
 */
#include "speaking/marked_words.h"

#include <vector>

namespace speaking {

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words)
    out += (out.empty() ? "" : ", ") + w;
  return out;
}

}  // namespace

MarkedWords markedWordsOf(const LineTry& tried) {
  std::vector<std::string> heard, unclear;
  // A word without a mark counts as unclear, so a shorter list of marks is never read past its
  // end.
  for (size_t i = 0; i < tried.words.size(); ++i)
    (i < tried.marks.size() && tried.marks[i].heard ? heard : unclear)
        .push_back(tried.words[i].shown);
  return {heard.empty() ? "Heard: none yet" : "Heard: " + joined(heard),
          unclear.empty() ? "Unclear: none" : "Unclear: " + joined(unclear)};
}

}  // namespace speaking
