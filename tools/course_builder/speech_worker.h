#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "festival_link.h"

namespace builder {

// A program that speaks lines for the builder in a process of its own, started with a socket
// (its argument list ends "--socket FD") and spoken to with the messages of festival_link.h.
// Closing the socket tells it to leave; the destructor waits for it.
class SpeechWorker {
 public:
  // `what` names the worker in error messages. Throws BuildError when it cannot start.
  SpeechWorker(const std::string& what, std::vector<std::string> argv);
  ~SpeechWorker();
  SpeechWorker(const SpeechWorker&) = delete;
  SpeechWorker& operator=(const SpeechWorker&) = delete;

  // Throws BuildError carrying the worker's message when it could not speak the line.
  RawSpeech speak(const std::string& text, double durationStretch);

 private:
  int socket_ = -1;
  pid_t pid_ = -1;
  std::unique_ptr<FestivalLink> link_;
};

// Runs a program to its end and returns what it printed on its standard output; its error
// output goes to the build's. `status` gets its exit status (-1 when it did not exit).
std::string runForOutput(const std::vector<std::string>& argv, int& status);

// The folder this program lies in, where its workers lie too.
std::string programFolder();

}  // namespace builder
