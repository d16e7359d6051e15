#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

// Stereo float frames handed from the app thread (the only writer) to the audio callback (the
// only reader) without a lock, so the callback never waits on decoding. Positions count frames
// from the start and never wrap; the buffer index is the position modulo the capacity.
class SampleRing {
 public:
  // The capacity is a power of two, so that a position becomes an index by a mask.
  explicit SampleRing(unsigned capacityLog2 = 14)
      : capacity_(std::size_t{1} << capacityLog2), mask_(capacity_ - 1), samples_(capacity_ * 2) {}

  std::size_t capacity() const { return capacity_; }

  // Writer side.
  // Discarded frames count as taken until the reader has passed them, so that a write never
  // lands on a slot the reader may be in the middle of.
  std::size_t freeFrames() const {
    return capacity_ - static_cast<std::size_t>(written_.load(std::memory_order_relaxed) -
                                                read_.load(std::memory_order_acquire));
  }
  // Frames written but not yet read (a stale count at most, from the writer's side).
  std::size_t queuedFrames() const {
    std::uint64_t w = written_.load(std::memory_order_relaxed);
    std::uint64_t r = std::max(read_.load(std::memory_order_acquire),
                               discardBefore_.load(std::memory_order_relaxed));
    return w > r ? static_cast<std::size_t>(w - r) : 0;
  }
  std::uint64_t framesWritten() const { return written_.load(std::memory_order_relaxed); }
  std::uint64_t framesRead() const { return read_.load(std::memory_order_acquire); }
  // Writes what fits; returns the frames taken.
  std::size_t write(const float* frames, std::size_t count) {
    count = std::min(count, freeFrames());
    std::uint64_t w = written_.load(std::memory_order_relaxed);
    // In at most two runs: up to the end of the buffer, then from its start.
    std::size_t at = static_cast<std::size_t>(w) & mask_;
    std::size_t first = std::min(count, capacity_ - at);
    std::copy(frames, frames + 2 * first, samples_.data() + 2 * at);
    std::copy(frames + 2 * first, frames + 2 * count, samples_.data());
    written_.store(w + count, std::memory_order_release);
    return count;
  }
  // Everything written so far is dropped; the reader skips it on its next read.
  void discardQueued() {
    discardBefore_.store(written_.load(std::memory_order_relaxed), std::memory_order_release);
  }

  // Reader side: adds up to `count` frames, times the gains, into `out`; returns the frames read.
  std::size_t mixInto(float* out, std::size_t count, float leftGain, float rightGain) {
    std::uint64_t r = read_.load(std::memory_order_relaxed);
    r = std::max(r, discardBefore_.load(std::memory_order_acquire));
    std::uint64_t w = written_.load(std::memory_order_acquire);
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, w - r));
    std::size_t at = static_cast<std::size_t>(r) & mask_;
    std::size_t first = std::min(n, capacity_ - at);
    addRun(out, samples_.data() + 2 * at, first, leftGain, rightGain);
    addRun(out + 2 * first, samples_.data(), n - first, leftGain, rightGain);
    read_.store(r + n, std::memory_order_release);
    return n;
  }

 private:
  static void addRun(float* out, const float* in, std::size_t frames, float left, float right) {
    for (std::size_t i = 0; i < frames; ++i) {
      out[2 * i] += in[2 * i] * left;
      out[2 * i + 1] += in[2 * i + 1] * right;
    }
  }

  std::size_t capacity_;
  std::size_t mask_;
  std::vector<float> samples_;
  std::atomic<std::uint64_t> written_{0};
  std::atomic<std::uint64_t> read_{0};
  std::atomic<std::uint64_t> discardBefore_{0};
};

}  // namespace platform::sdl
