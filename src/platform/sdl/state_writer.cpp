/*
 * Keeps only the newest noted text, so several writes within one interval cost the store one.
 */
#include "platform/sdl/state_writer.h"

#include <utility>

namespace platform::sdl {

StateWriter::StateWriter(std::unique_ptr<StateStore> store) : store_(std::move(store)) {}

StateWriter::~StateWriter() {
  writeNow();
}

void StateWriter::writeIfDue(Clock::time_point now) {
  // With no earlier timed write, lastWrite_ is empty and the text goes out at once.
  if (!noted_ || (lastWrite_ && now - *lastWrite_ < kInterval)) return;
  writeNow();
  lastWrite_ = now;
}

void StateWriter::writeNow() {
  if (!noted_) return;
  std::string text = std::move(*noted_);
  noted_.reset();
  store_->write(text);
}

}  // namespace platform::sdl
