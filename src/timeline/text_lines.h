#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace timeline {

// One line of a wrapped text: the bytes [begin, end) of the text, without the blanks it broke at.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// `text` broken into lines no wider than `maxWidth` where it can be: at each line break, and
// otherwise at the blank before the first word that would pass the width (a word wider than the
// width has a line of its own). `widthOf` measures a run of the text in the face it is drawn in.
// The app draws its marked text by this rule and the content builder sizes its boxes by it.
std::vector<TextLine> breakIntoLines(std::string_view text, int maxWidth,
                                     const std::function<int(std::string_view)>& widthOf);

}  // namespace timeline
