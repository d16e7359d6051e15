/*
 * Stacks the tints of nested clips beside a text key of the chain so far, so that one pop restores
 * both.
 */
#include "platform/layout/tint_chain.h"

#include <cstdio>

namespace platform::layout {

const std::string TintChain::kNone;

void TintChain::push(const timeline::Tint& t) {
  tints_.push_back(t);
  char buffer[256];
  // Seventeen significant digits keep unequal doubles unequal in the key.
  std::snprintf(buffer, sizeof buffer, "[%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g]",
                t.redMultiplier, t.greenMultiplier, t.blueMultiplier, t.alphaMultiplier,
                t.redOffset, t.greenOffset, t.blueOffset, t.alphaOffset);
  keys_.push_back(key() + buffer);
}

// Each call must match an earlier push; popping an empty chain is undefined.
void TintChain::pop() {
  tints_.pop_back();
  keys_.pop_back();
}

timeline::Tint::Rgba TintChain::apply(timeline::Tint::Rgba c) const {
  // Last pushed, so innermost, applies first.
  for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
    c = it->apply(c);
  return c;
}

timeline::Tint::Rgba TintChain::apply(const timeline::Colour& c) const {
  return apply(timeline::Tint::Rgba{c.r, c.g, c.b, c.a});
}

}  // namespace platform::layout
