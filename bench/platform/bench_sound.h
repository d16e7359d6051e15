#pragma once

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/platform.h"

// No audio driver: the benchmark's own thread does the output's mixing, so that it is measured.
inline void withoutAudioDevice() {
  setenv("SDL_AUDIODRIVER", "none", 1);
}

// Answers every request with 8192 frames of a 441 Hz tone at 44.1 kHz, for ever; one period
// is exactly 100 frames, worked out once so that the measure is the platform's work.
struct EndlessTone {
  std::vector<float> period;
  std::size_t phase = 0;
  EndlessTone() {
    for (int i = 0; i < 100; ++i)
      period.push_back(static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * i / 100)));
  }
  static void answer(EndlessTone& t, platform::SampleDataRequest& request, int) {
    for (int i = 0; i < 8192; ++i, t.phase = (t.phase + 1) % 100) {
      request.data.push_back(t.period[t.phase]);
      request.data.push_back(t.period[t.phase]);
    }
  }
};
