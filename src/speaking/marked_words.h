#pragma once

#include <string>

#include "speaking/speaking_tries.h"

namespace speaking {

// A try's words as a card lists them, heard and unclear apart, each list named in words:
// "Heard: Hello, Tom" and "Unclear: none". Heard or unclear, never a score: the recogniser's
// confidences are not a grade.
struct MarkedWords {
  std::string heard;
  std::string unclear;
};
MarkedWords markedWordsOf(const LineTry& tried);

}  // namespace speaking
