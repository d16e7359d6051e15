#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace builder {

// Speech as a synthesiser makes it: 16-bit mono at the voice's own rate.
struct RawSpeech {
  int sampleRate = 0;
  std::vector<int16_t> samples;
};

struct Delivery {
  std::string voice;
  double f0Shift = 1.0;
  double durationStretch = 1.0;  // above 1 speaks more slowly
};

// Whatever speaks the course's lines. Implementations are thread-safe.
class Synthesiser {
 public:
  virtual ~Synthesiser() = default;
  // Throws BuildError naming the call that failed.
  virtual RawSpeech synthesise(const std::string& text, const Delivery& delivery) = 0;
  // Lines of one lane are spoken one at a time, so a caller keeps its other threads for other
  // lanes rather than have them wait.
  virtual std::string laneOf(const std::string& voice) const = 0;
  // How many lines of the voice's lane may be spoken at once, each by a worker of its own.
  virtual int workersOf(const std::string& /*voice*/) const { return 1; }
};

}  // namespace builder
