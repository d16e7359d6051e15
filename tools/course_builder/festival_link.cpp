/*
 * Carries requests and replies as raw fields in the machine's own byte order, so both ends must
 * run on the same kind of machine. No marker separates messages: each reader must consume exactly
 * what the matching writer sent, field by field in the same order, or the next message is misread.
 * Lengths and counts are checked before a buffer is sized from them.
 */
#include "festival_link.h"

#include <sys/socket.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

#include "build_error.h"

namespace builder {

namespace {

constexpr uint32_t kLongestText = 1 << 16;
// 28,800,000 samples, which caps a reply's buffer at 57.6 MB of int16.
constexpr int32_t kMostSamples = 48000 * 600;  // ten minutes of speech

}  // namespace

// A stream socket may hand over fewer bytes than asked for, so the loop goes on until size bytes
// are in. False is returned only for a close before the first byte with endAllowed set; a close
// after, say, 2 of 4 length bytes throws.
bool FestivalLink::readAll(void* data, size_t size, bool endAllowed) {
  auto* at = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::recv(socket_, at + done, size - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw BuildError(std::string("festival worker link: ") + std::strerror(errno));
    if (n == 0) {
      if (endAllowed && done == 0) return false;
      throw BuildError("festival worker link: closed in the middle of a message");
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void FestivalLink::writeAll(const void* data, size_t size) {
  const auto* at = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    // MSG_NOSIGNAL: a worker that died is a build error, not a SIGPIPE.
    ssize_t n = ::send(socket_, at + done, size - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw BuildError(std::string("festival worker link: ") + std::strerror(errno));
    done += static_cast<size_t>(n);
  }
}

bool FestivalLink::readRequest(std::string& text, double& durationStretch) {
  uint32_t length = 0;
  if (!readAll(&length, sizeof length, true)) return false;
  if (length > kLongestText) throw BuildError("festival worker link: a text too long");
  text.resize(length);
  readAll(text.data(), length, false);
  readAll(&durationStretch, sizeof durationStretch, false);
  return true;
}

void FestivalLink::writeRequest(const std::string& text, double durationStretch) {
  // Checked before anything is sent, so a refused line leaves the link ready for the next one.
  if (text.size() > kLongestText) throw BuildError("festival: a line too long to speak");
  uint32_t length = static_cast<uint32_t>(text.size());
  writeAll(&length, sizeof length);
  writeAll(text.data(), text.size());
  writeAll(&durationStretch, sizeof durationStretch);
}

RawSpeech FestivalLink::readReply() {
  int32_t status = 0;
  readAll(&status, sizeof status, false);
  if (status != 0) {
    uint32_t length = 0;
    readAll(&length, sizeof length, false);
    if (length > kLongestText) throw BuildError("festival worker link: a message too long");
    std::string message(length, '\0');
    // The message is read to its end before the throw, so the next reply starts at its status.
    readAll(message.data(), length, false);
    throw BuildError(message);
  }
  int32_t rate = 0, count = 0;
  readAll(&rate, sizeof rate, false);
  readAll(&count, sizeof count, false);
  // A negative count would turn into a huge size_t in the resize below.
  if (rate <= 0 || count <= 0 || count > kMostSamples) {
    throw BuildError("festival worker link: a reply of " + std::to_string(count) + " samples at " +
                     std::to_string(rate) + " Hz");
  }
  RawSpeech speech;
  speech.sampleRate = rate;
  speech.samples.resize(static_cast<size_t>(count));
  readAll(speech.samples.data(), speech.samples.size() * sizeof(int16_t), false);
  return speech;
}

void FestivalLink::writeSpeech(const RawSpeech& speech) {
  int32_t status = 0, rate = speech.sampleRate;
  int32_t count = static_cast<int32_t>(speech.samples.size());
  writeAll(&status, sizeof status);
  writeAll(&rate, sizeof rate);
  writeAll(&count, sizeof count);
  writeAll(speech.samples.data(), speech.samples.size() * sizeof(int16_t));
}

void FestivalLink::writeFailure(const std::string& message) {
  int32_t status = 1;
  // Cut to the longest text readReply accepts, 65,536 bytes; a longer one would be refused and the
  // reason lost.
  std::string m = message.substr(0, kLongestText);
  uint32_t length = static_cast<uint32_t>(m.size());
  writeAll(&status, sizeof status);
  writeAll(&length, sizeof length);
  writeAll(m.data(), m.size());
}

}  // namespace builder
