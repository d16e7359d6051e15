#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform::sdl {

// Stands between the logic and the store that keeps the place: a write from a cue only notes
// the text, and the frame loop writes it between ticks, no more than once every interval, so
// that a line cue never waits for the disk. What is noted is written at once when the app goes
// to the background, and when the writer goes at the end of the run. A crash loses at most the
// last interval's changes; the store's own write keeps the old text whole.
class StateWriter final : public StateStore {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::seconds(5);

  explicit StateWriter(std::unique_ptr<StateStore> store);
  ~StateWriter() override;
  StateWriter(const StateWriter&) = delete;
  StateWriter& operator=(const StateWriter&) = delete;

  std::optional<std::string> read() override { return store_->read(); }
  // Notes the text; nothing is written yet.
  void write(const std::string& text) override { noted_ = text; }

  // Between ticks: writes what is noted when the last write is an interval old or more.
  void writeIfDue(Clock::time_point now);
  // Writes what is noted now (the app leaves the foreground or ends).
  void writeNow();
  // A noted text waits for its write.
  bool pending() const { return noted_.has_value(); }

 private:
  std::unique_ptr<StateStore> store_;
  std::optional<std::string> noted_;
  std::optional<Clock::time_point> lastWrite_;
};

}  // namespace platform::sdl
