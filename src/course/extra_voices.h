#pragma once

#include <vector>

#include "timeline/keyed_callback.h"

namespace course {

// The voices that speak beside the three tracks: a word of the vocabulary panel, the slowed
// repeat of a line. Each one adds how it falls silent, once, where it is installed; the shared
// step that silences them (shared_steps.h) then reaches every voice, one added later included,
// without a change to any handler that takes it.
class ExtraVoices {
 public:
  using Silencer = timeline::KeyedCallback<>;

  // Same key: added once. A silencer finds its voice missing without failing, so that the
  // handler taking the step goes on.
  void add(Silencer silencer) { timeline::addByKey(silencers_, std::move(silencer)); }

  void silenceEvery() const {
    for (const Silencer& silence : silencers_)
      silence();
  }

 private:
  std::vector<Silencer> silencers_;
};

}  // namespace course
