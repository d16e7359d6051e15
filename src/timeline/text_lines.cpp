/*
 * Wraps text greedily by byte offsets: the outer loop takes a paragraph per pass, the inner one
 * grows a line word by word until the next word would pass the width.
 */
#include "timeline/text_lines.h"

namespace timeline {

std::vector<TextLine> breakIntoLines(std::string_view text, int maxWidth,
                                     const std::function<int(std::string_view)>& widthOf) {
  std::vector<TextLine> lines;
  std::size_t paragraph = 0;
  while (paragraph <= text.size()) {
    std::size_t paragraphEnd = text.find('\n', paragraph);
    if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
    std::size_t begin = paragraph, end = paragraph;  // the line so far
    std::size_t at = paragraph;
    while (at < paragraphEnd) {
      std::size_t wordEnd = text.find(' ', at);
      if (wordEnd == std::string_view::npos || wordEnd > paragraphEnd) wordEnd = paragraphEnd;
      // The first word is taken unmeasured. At one unit a byte and width 5, "aa bb cc" gives [0,
      // 5) and [6, 8).
      if (end > begin && widthOf(text.substr(begin, wordEnd - begin)) > maxWidth) {
        lines.push_back({begin, end});
        begin = at;
      }
      end = wordEnd;
      at = wordEnd + 1;
    }
    // An empty paragraph between two breaks still takes its line.
    if (end > begin || paragraphEnd < text.size()) lines.push_back({begin, end});
    paragraph = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace timeline
