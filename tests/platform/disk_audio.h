#pragma once

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/sdl_platform.h"

// SDL's disk audio driver: the mix goes to a file as raw 48 kHz stereo floats, as fast as the
// output takes it, and the microphone reads from another file. Set before the audio starts.
inline void useDiskAudio(const std::filesystem::path& output,
                         const std::filesystem::path& microphoneInput = {}) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (!microphoneInput.empty()) setenv("SDL_DISKAUDIOFILEIN", microphoneInput.c_str(), 1);
}

// Waits until the output has taken everything the voices were given.
inline bool drained(platform::sdl::SdlPlatform& platform) {
  for (int i = 0; i < 2000; ++i) {
    if (platform.output().pendingFrames() == 0) return true;
    SDL_Delay(1);
  }
  return false;
}

// The stereo frames written, without the silent ones the driver writes while the voices have
// nothing queued (it runs far faster than the app thread gives it sound).
inline std::vector<float> heardFrames(const std::filesystem::path& output) {
  std::ifstream in(output, std::ios::binary);
  std::vector<float> frames;
  float f[2];
  while (in.read(reinterpret_cast<char*>(f), sizeof f)) {
    if (f[0] != 0 || f[1] != 0) frames.insert(frames.end(), f, f + 2);
  }
  return frames;
}

// How many frames from out[o] on match gain * ref[r] on, one after another.
inline std::size_t matching(const std::vector<float>& out, std::size_t o,
                            const std::vector<float>& ref, std::size_t r, float gain) {
  std::size_t n = 0;
  while (2 * (o + n) + 1 < out.size() && 2 * (r + n) + 1 < ref.size() &&
         std::fabs(out[2 * (o + n)] - gain * ref[2 * (r + n)]) < 0.02f &&
         std::fabs(out[2 * (o + n) + 1] - gain * ref[2 * (r + n) + 1]) < 0.02f) {
    ++n;
  }
  return n;
}
