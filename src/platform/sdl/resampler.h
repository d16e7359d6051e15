#pragma once

#include <cstddef>
#include <memory>
#include <vector>

struct soxr;

namespace platform::sdl {

// Interleaved float frames from one rate to another through libsoxr, which keeps its filter
// state across chunks (no click at a chunk boundary) and gives back the tail on finish().
class Resampler {
 public:
  Resampler(double inputRate, double outputRate, unsigned channels);
  ~Resampler();
  Resampler(Resampler&&) noexcept;
  Resampler& operator=(Resampler&&) noexcept;

  // Appends what `frames` input frames yield to `out`.
  void process(const float* in, std::size_t frames, std::vector<float>& out);
  // Appends what the filter still holds once the input has ended.
  void finish(std::vector<float>& out);

 private:
  struct Free {
    void operator()(soxr* s) const;
  };
  std::unique_ptr<soxr, Free> soxr_;
  unsigned channels_;
  std::vector<float> chunk_;
};

}  // namespace platform::sdl
