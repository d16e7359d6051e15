#pragma once

#include <optional>
#include <vector>

#include "build_error.h"
#include "track_rules.h"

namespace builder {

// A line that cannot fit its segment: names the line and how much too long it is.
class LineTooLong : public BuildError {
 public:
  LineTooLong(const std::string& track, int line, double excessSeconds);
  int line() const { return line_; }
  double excessSeconds() const { return excessSeconds_; }

 private:
  int line_;
  double excessSeconds_;
};

// Where each line of a track sits. A line's segment starts at its label frame, where its
// speech starts, and ends at the first end cue after it.
struct TrackShape {
  std::optional<int> spareAfterLine;  // course line after which the spare end cue closes a silence
  int spareSilenceFrames = 48;        // length of that silence
  int minGapFrames = 6;               // least pause between a line's speech and its end cue
};

struct TrackLayout {
  std::vector<int> endCues;
  std::vector<int> labelFrames;  // per line of the track
  std::optional<int> spareCue;
  int frameCount = 0;
  int gapFrames = 0;  // the even pause after each free line (the smaller, when it alternates)
};

// Lays out a track whose lines' speech lasts `speechFrames` (per line, in order). The fixed end
// cues hold; the free ones are spread so that each free line gets its speech and an even gap;
// a line between fixed cues gets its label placed so that its speech ends that same gap before
// its cue, or as early as the cue before allows. Throws LineTooLong or BuildError.
TrackLayout layOutTrack(const TrackRule& rule, const std::vector<int>& speechFrames,
                        const TrackShape& shape);

// The silence the learner hears after each line's speech, in frames: up to the next line's
// speech (less the spare silence, where the spare end cue lies between), or up to its end cue
// for the track's last line.
std::vector<int> silenceAfterLines(const TrackLayout& layout, const std::vector<int>& speechFrames,
                                   const TrackShape& shape);

// The lines of a track whose end cue is free or which follow the last free cue: they share out
// the track's free frames. Indices into the track's lines.
std::vector<int> spreadLines(const TrackRule& rule, const TrackShape& shape);

// The end cue index (0-based) of each line of the track, past the spare where there is one.
int cueIndexOfLine(const TrackRule& rule, const TrackShape& shape, int lineIndex);

}  // namespace builder
