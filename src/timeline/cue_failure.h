#pragma once

#include <string>

namespace timeline {

// A step that cannot be taken: a go-to to a label the clip lacks, a frame outside the clip, or a
// path that reaches nothing. The runtime catches it at the boundary of the cue or handler that
// took the step, so the rest of that cue or handler is skipped and nothing is reported.
struct CueFailure {
  std::string what;
};

}  // namespace timeline
