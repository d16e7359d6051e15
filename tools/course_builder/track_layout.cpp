/*
 * Places a track's lines and end cues in frames, around the ten cues its rule fixes. layOutTrack
 * checks the counts, shares the frames between the fifth and the fifth-last cue among the lines
 * there, then fits the remaining lines between their fixed cues, reusing the gap found in the
 * shared part. When there is a spare cue, line and cue numbers differ, and cueIndexOfLine converts
 * between them. silenceAfterLines reads a finished layout back and needs the shape and speech
 * lengths that made it.
 */
#include "track_layout.h"

#include <algorithm>
#include <cstdio>

namespace builder {

namespace {

constexpr int kFixed = 5;  // fixed end cues at each end of a track

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", s);
  return buf;
}

// Index of the track line after which the spare end cue sits; checked to be a free cue.
std::optional<int> spareIndex(const TrackRule& rule, const TrackShape& shape) {
  if (!rule.hasSpare()) {
    if (shape.spareAfterLine) {
      throw BuildError(rule.name + ": carries no spare end cue, but a spare is set after line " +
                       std::to_string(*shape.spareAfterLine));
    }
    return std::nullopt;
  }
  if (!shape.spareAfterLine)
    throw BuildError(rule.name + ": needs a spare end cue (spareAfterLine)");
  int s = *shape.spareAfterLine - rule.firstLine;
  int lowest = kFixed - 1, highest = rule.endCueCount - kFixed - 2;
  if (s < lowest || s > highest) {
    throw BuildError(rule.name + ": a spare end cue after line " +
                     std::to_string(*shape.spareAfterLine) +
                     " would fall on a fixed end cue; choose a line from " +
                     std::to_string(rule.firstLine + lowest) + " to " +
                     std::to_string(rule.firstLine + highest));
  }
  return s;
}

}  // namespace

LineTooLong::LineTooLong(const std::string& track, int line, double excessSeconds)
    : BuildError(track + ": line " + std::to_string(line) + " is " + seconds(excessSeconds) +
                 " too long for its segment, even at the fastest natural rate"),
      line_(line),
      excessSeconds_(excessSeconds) {}

int cueIndexOfLine(const TrackRule& rule, const TrackShape& shape, int lineIndex) {
  std::optional<int> s = spareIndex(rule, shape);
  return lineIndex + (s && lineIndex > *s ? 1 : 0);
}

std::vector<int> spreadLines(const TrackRule& rule, const TrackShape& shape) {
  std::vector<int> lines;
  for (int i = 0; i < rule.lineCount(); ++i) {
    int c = cueIndexOfLine(rule, shape, i);
    // The upper bound takes in the first of the last five cues: that cue is fixed, but the line
    // ending on it starts after the last free cue, so its start can still move.
    if (c >= kFixed && c <= rule.endCueCount - kFixed) lines.push_back(i);
  }
  return lines;
}

std::vector<int> silenceAfterLines(const TrackLayout& layout, const std::vector<int>& speechFrames,
                                   const TrackShape& shape) {
  const size_t n = layout.labelFrames.size();
  std::vector<int> silence(n);
  for (size_t i = 0; i < n; ++i) {
    int speechEnd = layout.labelFrames[i] + speechFrames.at(i);
    if (i + 1 == n) {
      silence[i] =
          *std::upper_bound(layout.endCues.begin(), layout.endCues.end(), layout.labelFrames[i]) -
          speechEnd;
      continue;
    }
    int next = layout.labelFrames[i + 1];
    bool spareBetween = layout.spareCue && *layout.spareCue > speechEnd && *layout.spareCue < next;
    // With speech ending at 440, a spare cue at 498 and the next label at 499, 48 frames come off
    // 59 and leave 11.
    silence[i] = next - speechEnd - (spareBetween ? shape.spareSilenceFrames : 0);
  }
  return silence;
}

TrackLayout layOutTrack(const TrackRule& rule, const std::vector<int>& speechFrames,
                        const TrackShape& shape) {
  const int n = rule.lineCount();
  const int cueCount = rule.endCueCount;
  if (static_cast<int>(speechFrames.size()) != n) {
    throw BuildError(rule.name + ": " + std::to_string(speechFrames.size()) +
                     " lines of speech for " + std::to_string(n) + " lines");
  }
  if (cueCount != n && cueCount != n + 1) throw BuildError(rule.name + ": end cue count mismatch");
  // At least one cue stays free, so the spread below is never empty and the divisions by k are
  // defined.
  if (cueCount < 2 * kFixed + 1) throw BuildError(rule.name + ": too few end cues");
  std::optional<int> spare = spareIndex(rule, shape);

  TrackLayout layout;
  layout.endCues.assign(cueCount, 0);
  layout.labelFrames.assign(n, 0);
  for (int i = 0; i < kFixed; ++i) {
    layout.endCues[i] = rule.firstCues[i];
    layout.endCues[cueCount - kFixed + i] = rule.lastCues[i];
  }
  const int spanStart = rule.firstCues[kFixed - 1];
  const int spanEnd = rule.lastCues[0];

  // Share the free frames out as an even gap after each spread line.
  std::vector<int> spread = spreadLines(rule, shape);
  const int k = static_cast<int>(spread.size());
  int cost = spare ? shape.spareSilenceFrames : 0;
  for (int i : spread)
    cost += 1 + speechFrames[i];  // the label sits a frame after the cue
  const int slack = spanEnd - spanStart - cost;
  if (slack < k * shape.minGapFrames) {
    double excess = (k * shape.minGapFrames - slack) / double(kFramesPerSecond);
    throw BuildError(rule.name + ": lines " + std::to_string(rule.firstLine + spread.front()) +
                     " to " + std::to_string(rule.firstLine + spread.back()) + " are " +
                     seconds(excess) + " too long for frames " + std::to_string(spanStart) +
                     " to " + std::to_string(spanEnd));
  }
  const int gap = slack / k;
  const int extra = slack % k;
  layout.gapFrames = gap;

  int prev = spanStart;
  for (int j = 0; j < k; ++j) {
    int i = spread[j];
    if (spare && i == *spare + 1) {
      prev += shape.spareSilenceFrames;
      layout.endCues[i] = prev;  // the spare's cue index is the line's own, less one
      layout.spareCue = prev;
    }
    int label = prev + 1;
    // Differences of the running total hand out the whole remainder: with k = 4 and extra = 2 the
    // added frames are 0, 1, 0, 1. The last end therefore lands exactly on spanEnd.
    int lineGap = gap + ((j + 1) * extra / k - j * extra / k);  // spread the remainder evenly
    int end = label + speechFrames[i] + lineGap;
    layout.labelFrames[i] = label;
    int c = cueIndexOfLine(rule, shape, i);
    // The last spread line ends on a fixed cue already in place, so only free cues are written.
    if (c < cueCount - kFixed) layout.endCues[c] = end;
    prev = end;
  }

  // Lines between fixed cues: speech ends the even gap before the cue where there is room.
  for (int i = 0; i < n; ++i) {
    int c = cueIndexOfLine(rule, shape, i);
    if (c >= kFixed && c <= cueCount - kFixed) continue;
    int before = c == 0 ? 1 : layout.endCues[c - 1];
    int end = layout.endCues[c];
    // Between cues 93 and 218, 60 frames of speech and a gap of 10 put the label at 148. With 122
    // frames the label is held at 94 and 2 frames remain, so at a minimum gap of 6 the line is 4
    // frames too long.
    int label = std::max(before + 1, end - gap - speechFrames[i]);
    if (end - label - speechFrames[i] < shape.minGapFrames) {
      int room = end - before - 1;
      throw LineTooLong(rule.name, rule.firstLine + i,
                        (speechFrames[i] + shape.minGapFrames - room) / double(kFramesPerSecond));
    }
    layout.labelFrames[i] = label;
  }
  layout.frameCount = layout.endCues.back() + kFramesPerSecond;
  return layout;
}

}  // namespace builder
