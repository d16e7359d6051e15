#pragma once

#include <cstdint>
#include <string>

#include "speech_synthesiser.h"

namespace builder {

// The messages between the builder and its festival worker, over a stream socket.
// A request: text length (uint32), the text, the duration stretch (double).
// A reply: status (int32, 0 for speech), then sample rate (int32), sample count (int32) and the
// samples (int16); or, for a failure, its message's length (uint32) and the message.
// Each side throws BuildError when the other goes away.
class FestivalLink {
 public:
  explicit FestivalLink(int socket) : socket_(socket) {}

  // False when the other side closed the link between messages.
  bool readRequest(std::string& text, double& durationStretch);
  void writeRequest(const std::string& text, double durationStretch);
  RawSpeech readReply();  // throws BuildError carrying the worker's message on a failure
  void writeSpeech(const RawSpeech& speech);
  void writeFailure(const std::string& message);

 private:
  bool readAll(void* data, size_t size, bool endAllowed);
  void writeAll(const void* data, size_t size);
  int socket_;
};

}  // namespace builder
