#pragma once

#include <cstddef>
#include <memory>

namespace platform::sdl {

// A time stretcher for one voice, mono: speech goes in at its own speed and comes out slower
// (or faster) with its pitch kept. The slowed voice feeds it and takes what it has made; each
// build links the one stretcher it has.
class SpeechStretcher {
 public:
  // `rate` in frames a second; `speed` 0.75 makes the speech a third longer.
  SpeechStretcher(int rate, double speed);
  ~SpeechStretcher();
  SpeechStretcher(const SpeechStretcher&) = delete;
  SpeechStretcher& operator=(const SpeechStretcher&) = delete;

  // Frames at the start of the output that come before the speech (the stretcher's delay).
  std::size_t startDelay() const;
  // How many frames it would like in the next call to process().
  std::size_t framesWanted() const;
  // `count` frames in; `last` marks the end of the speech, after which the rest comes out.
  void process(const float* frames, std::size_t count, bool last);
  // Frames ready to be taken; negative once the last of them has been taken.
  int available() const;
  // Up to `count` ready frames into `out`; how many it gave.
  std::size_t retrieve(float* out, std::size_t count);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace platform::sdl
