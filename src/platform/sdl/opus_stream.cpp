/*
 * Decodes an Ogg Opus file through opusfile into interleaved stereo floats. read() decodes from
 * the current place and moves position_ on by what it got; seek() jumps to an earlier place and
 * walks the rest with read(). Positions and lengths count frames, each a left and a right sample.
 */
#include "platform/sdl/opus_stream.h"

#include <opus/opusfile.h>

#include <algorithm>
#include <string>

#include "platform/sdl/library_error.h"

namespace platform::sdl {

namespace {

constexpr std::int64_t kSeekLeadIn = 24'000;  // half a second at 48 kHz

std::string opusErrorName(int code) {
  switch (code) {
    case OP_FALSE:
      return "OP_FALSE (no data)";
    case OP_EOF:
      return "OP_EOF";
    case OP_HOLE:
      return "OP_HOLE (a gap in the stream)";
    case OP_EREAD:
      return "OP_EREAD (read error)";
    case OP_EFAULT:
      return "OP_EFAULT (internal fault)";
    case OP_EIMPL:
      return "OP_EIMPL (unsupported feature)";
    case OP_EINVAL:
      return "OP_EINVAL (invalid argument)";
    case OP_ENOTFORMAT:
      return "OP_ENOTFORMAT (not Ogg Opus)";
    case OP_EBADHEADER:
      return "OP_EBADHEADER (bad header)";
    case OP_EVERSION:
      return "OP_EVERSION (unknown version)";
    case OP_ENOTAUDIO:
      return "OP_ENOTAUDIO";
    case OP_EBADPACKET:
      return "OP_EBADPACKET (bad packet)";
    case OP_EBADLINK:
      return "OP_EBADLINK (bad link)";
    case OP_ENOSEEK:
      return "OP_ENOSEEK (not seekable)";
    case OP_EBADTIMESTAMP:
      return "OP_EBADTIMESTAMP (bad timestamp)";
    default:
      return "error " + std::to_string(code);
  }
}

}  // namespace

void OpusStream::Free::operator()(OggOpusFile* f) const {
  op_free(f);
}

OpusStream::OpusStream(const std::filesystem::path& file) {
  int error = 0;
  file_.reset(op_open_file(file.c_str(), &error));
  if (!file_)
    throw LibraryError("op_open_file(" + file.string() + ") failed: " + opusErrorName(error));
  // opusfile returns a negative code when it cannot tell the length; it becomes 0 here, and seek()
  // then clamps every target to 0.
  length_ = std::max<std::int64_t>(0, op_pcm_total(file_.get(), -1));
}

OpusStream::~OpusStream() = default;
OpusStream::OpusStream(OpusStream&&) noexcept = default;
OpusStream& OpusStream::operator=(OpusStream&&) noexcept = default;

void OpusStream::seek(std::int64_t frame) {
  frame = std::clamp<std::int64_t>(frame, 0, length_);
  // A seek to frame 100,000 starts at 76,000 and throws away 24,000 frames: five blocks of 4,096
  // and one of 3,520. A seek to 10,000 starts at 0.
  std::int64_t start = std::max<std::int64_t>(0, frame - kSeekLeadIn);
  int result = op_pcm_seek(file_.get(), start);
  if (result != 0) throw LibraryError("op_pcm_seek failed: " + opusErrorName(result));
  // Set before the loop, since read() counts on from it.
  position_ = start;
  discard_.resize(4096 * 2);
  while (position_ < frame) {
    auto want = static_cast<std::size_t>(std::min<std::int64_t>(4096, frame - position_));
    // Nothing read means the end or a fault before the target; without the break the loop could
    // spin forever.
    if (read(discard_.data(), want) == 0) break;
  }
}

std::size_t OpusStream::read(float* out, std::size_t frames) {
  std::size_t done = 0;
  while (done < frames) {
    // opusfile may return fewer frames than asked, hence the outer loop. The cap keeps the count
    // well within an int.
    int want = static_cast<int>(std::min<std::size_t>(frames - done, 1 << 14));
    int got = 0;
    if (op_channel_count(file_.get(), -1) == 1) {
      // Speech is mono: decode it as it is and copy each sample to both sides in place,
      // from the end backwards so nothing is overwritten before it is read.
      float* at = out + 2 * done;
      // The size counts floats: one a frame here, two in the stereo call. Both calls return
      // frames.
      got = op_read_float(file_.get(), at, want, nullptr);
      // With samples a, b, c, the last goes to slots 4 and 5, then b to 2 and 3, then a to 0 and
      // 1. Going forwards, a would overwrite b at slot 1. An error code is negative and skips the
      // loop.
      for (int i = got - 1; i >= 0; --i)
        at[2 * i] = at[2 * i + 1] = at[i];
    } else {
      got = op_read_float_stereo(file_.get(), out + 2 * done, want * 2);
    }
    if (got == OP_HOLE) continue;  // a damaged page: skip it and decode on
    if (got <= 0) break;           // the end, or a fault that decoding on will not mend
    done += static_cast<std::size_t>(got);
  }
  position_ += static_cast<std::int64_t>(done);
  return done;
}

}  // namespace platform::sdl
