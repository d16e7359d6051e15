#pragma once

#include <cstddef>

// The page's sound output: the blocks that the app mixes on its own thread once a pass, each
// played by a buffer source of the page's sound context at the context frame where the last one
// ends, so that they follow each other with no gap. The browser plays them on its audio thread
// with none of the page's code there, and the page's thread is not woken for every block it
// renders (as SDL's output, a ScriptProcessorNode, would).
namespace platform::web {

class PageSoundOutput {
 public:
  // False where the page cannot have this output (no sound context, or one at another rate
  // than `rate`): the app's sound goes through SDL instead.
  bool open(int rate);
  // The frames to mix now, so that the output holds `ahead` frames beyond what the context may
  // be rendering already; none while the context is not running.
  std::size_t framesDue(std::size_t ahead) const;
  // The frames given that the context has not rendered yet.
  std::size_t framesHeld() const;
  // Plays `frames` frames, the left channel's then the right's, right after what was given
  // before (or as soon as the context can after a silence).
  void play(const float* planar, std::size_t frames);
};

}  // namespace platform::web
