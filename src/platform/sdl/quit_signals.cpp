/*
 * Turns SIGINT and SIGTERM into a flag that the frame loop polls, with an alarm armed behind it.
 */
#include "platform/sdl/quit_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace platform::sdl {

namespace {

std::atomic<bool> signalled{false};

extern "C" void onQuitSignal(int) {
  // Only the first signal arms the alarm; a repeat would otherwise restart the two seconds.
  if (!signalled.exchange(true)) alarm(2);
}

}  // namespace

void catchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled() {
  return signalled.load();
}

}  // namespace platform::sdl
