#pragma once

#include <cstddef>
#include <vector>

#include "content/word_times_table.h"
#include "course/course.h"
#include "course/line_table.h"
#include "speaking/speaking_tries.h"

namespace say_it {

// One word of a try heard on its own: the model's word, from its stretch of the track that the
// word times give, then a short silence and the learner's, from where the aligner placed it.
struct WordSounds {
  std::vector<float> samples;  // at the try's rate
  bool model = false;          // the model's word is in it
  bool tried = false;          // the try's is too: the aligner placed the word in the try
};

// Word `index` of `tried`, a try at `line`; `times` the content's word times.
WordSounds wordSoundsOf(course::Course& course, const course::Line& line,
                        const content::WordTimesTable& times, const speaking::LineTry& tried,
                        size_t index);

}  // namespace say_it
