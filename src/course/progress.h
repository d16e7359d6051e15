#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace course {

// Where the learner left off: the last line heard and the pace chosen (the frame of the pacing
// selector).
struct Place {
  int line = 0;
  int paceFrame = 1;
  bool operator==(const Place&) const = default;
};

// The kept text of a place, and back. A text that is not one of ours, or names no line of the
// course, gives nothing and says why in `why`.
std::string formatPlace(const Place& place);
std::optional<Place> parsePlace(const std::string& text, std::string* why = nullptr);

// The place kept by the last run, read once at start, and this run's place kept as it changes.
class Progress {
 public:
  explicit Progress(platform::StateStore& store);

  const std::optional<Place>& lastRun() const { return lastRun_; }
  // Keeps the place unless it is what is kept already.
  void remember(const Place& place);
  // A new pace for the line kept last (nothing before any line is known).
  void rememberPace(int paceFrame);

 private:
  platform::StateStore& store_;
  std::optional<Place> lastRun_;
  std::optional<Place> written_;
};

}  // namespace course
