#pragma once

#include <string>
#include <vector>

namespace timeline {

// A step that cannot be taken: a go-to to a label the clip lacks, a frame outside the clip, or a
// path that reaches nothing. The runtime catches it at the boundary of the cue or handler that
// took the step, so the rest of that cue or handler is skipped; the stage counts it and keeps its
// message, so that content the logic cannot use is found rather than heard as silence.
struct CueFailure {
  std::string what;
};

// The failures caught so far: how many, and each distinct message once, in the order first met.
struct CueFailures {
  unsigned long long count = 0;
  std::vector<std::string> messages;
};

}  // namespace timeline
