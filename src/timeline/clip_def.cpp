/*
 * Answers questions about a clip definition without changing it: where a placement stands at a
 * parent frame, whether frames can look different, and which label belongs to which frame.
 */
#include "timeline/clip_def.h"

#include <iterator>
#include <string>

namespace timeline {

// Holds the first key before its frame and the last key after its own.
KeyFrame Placement::propertiesAt(int parentFrame) const {
  if (keys.empty()) return {};
  if (parentFrame <= keys.front().frame) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    const KeyFrame& b = keys[i];
    if (parentFrame > b.frame) continue;
    const KeyFrame& a = keys[i - 1];
    // The loop stops at the first key at or after the frame, so a lies strictly before it and the
    // divisor is not zero. With x 0 at frame 1 and x 100 at frame 11, frame 6 gives t 0.5 and x
    // 50.
    double t = double(parentFrame - a.frame) / double(b.frame - a.frame);
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    return {parentFrame,
            mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY),
            mix(a.alpha, b.alpha)};
  }
  return keys.back();
}

bool ClipDef::looksAlikeOnEveryFrame() const {
  auto everyFrame = [this](const FrameSpan& s) { return s.first <= 1 && s.last >= frameCount; };
  for (const Graphic& g : graphics) {
    if (!everyFrame(g.frames)) return false;
  }
  for (const Placement& p : placements) {
    // Two or more keys count as movement even if their values are equal.
    if (!everyFrame(p.frames) || p.keys.size() > 1) return false;
  }
  return true;
}

std::optional<int> ClipDef::frameOfLabel(std::string_view label) const {
  auto it = labelFrames.find(std::string(label));
  if (it == labelFrames.end()) return std::nullopt;
  return it->second;
}

// The view points into the definition's own map, so it must not outlive the definition.
std::string_view ClipDef::labelOfFrame(int frame) const {
  auto it = frameLabels.find(frame);
  return it == frameLabels.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view ClipDef::labelAtOrBefore(int frame) const {
  // Finds the first label after the frame, then steps back one. With labels on 1 and 10, frame 9
  // gives the label of 1 and frame 10 its own.
  auto it = frameLabels.upper_bound(frame);
  if (it == frameLabels.begin()) return {};
  return std::prev(it)->second;
}

}  // namespace timeline
