#pragma once

#include <string>
#include <vector>

#include "timeline/clip_def.h"
#include "timeline/tint.h"

namespace platform::layout {

// The tints in force while a clip is drawn: its own and its containers', innermost first, each
// applied to what the one inside it made. A renderer's colour modulation can only scale down,
// and a tint may multiply far above 1 and add offsets, so tinted art is drawn from tinted copies.
class TintChain {
 public:
  void push(const timeline::Tint& tint);
  void pop();
  bool empty() const { return tints_.empty(); }
  // Names the chain in cache keys; empty when there is no tint.
  const std::string& key() const { return keys_.empty() ? kNone : keys_.back(); }

  timeline::Tint::Rgba apply(timeline::Tint::Rgba c) const;
  timeline::Tint::Rgba apply(const timeline::Colour& c) const;

 private:
  static const std::string kNone;
  std::vector<timeline::Tint> tints_;  // outermost first
  std::vector<std::string> keys_;      // keys_[i]: the chain of the first i + 1 tints
};

}  // namespace platform::layout
