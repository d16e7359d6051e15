#pragma once

#include <algorithm>

#include "timeline/clip_def.h"
#include "timeline/geometry.h"

namespace platform::layout {

// Where a slider's thumb sits for a value, and which value a point on the track means, in the
// slider's own space. A wide track runs left (minimum) to right; a tall one bottom to top.
inline bool horizontal(const timeline::SliderDef& s) {
  return s.track.w >= s.track.h;
}

inline timeline::Point thumbCentre(const timeline::SliderDef& s, double value) {
  double range = s.maximum - s.minimum;
  double f = range > 0 ? std::clamp((value - s.minimum) / range, 0.0, 1.0) : 0.0;
  if (horizontal(s)) return {s.track.x + f * s.track.w, s.track.y + s.track.h / 2};
  return {s.track.x + s.track.w / 2, s.track.y + (1 - f) * s.track.h};
}

inline double valueAt(const timeline::SliderDef& s, timeline::Point local) {
  double f = horizontal(s) ? (s.track.w > 0 ? (local.x - s.track.x) / s.track.w : 0)
                           : (s.track.h > 0 ? 1 - (local.y - s.track.y) / s.track.h : 0);
  return s.minimum + std::clamp(f, 0.0, 1.0) * (s.maximum - s.minimum);
}

}  // namespace platform::layout
