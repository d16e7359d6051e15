#pragma once

#include <string>

#include "grammar/grammar_contract.h"
#include "grammar/narration_table.h"
#include "timeline/stage.h"

namespace grammar {

using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// Every cue and handler of the grammar area reaches its clips by the paths of
// grammar_contract.h, from the root.

// All eight narration clips to frame 1, stopped: every one falls silent.
inline void resetAllNarration(timeline::Stage& stage) {
  for (const Narration& n : kNarrations)
    stage.at(narrationPath(n.clip)).gotoAndStop(1);
}

}  // namespace grammar
