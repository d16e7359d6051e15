#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct OggOpusFile;

namespace platform::sdl {

// An Ogg Opus file decoded a little at a time (48 kHz stereo float), so that no track is ever
// held whole in memory.
class OpusStream {
 public:
  // Throws LibraryError naming op_open_file and opusfile's error when the file cannot be used.
  explicit OpusStream(const std::filesystem::path& file);
  ~OpusStream();
  OpusStream(OpusStream&&) noexcept;
  OpusStream& operator=(OpusStream&&) noexcept;

  std::int64_t lengthFrames() const { return length_; }
  std::int64_t position() const { return position_; }
  // Puts the read position at `frame`. opusfile lands on the exact sample, but what it decodes
  // in the first 100-250 ms after a seek is not what a straight decode gives; so the seek goes
  // half a second early and that lead-in is decoded and thrown away.
  void seek(std::int64_t frame);
  // Up to `frames` stereo frames into `out`; fewer only at the end of the file.
  std::size_t read(float* out, std::size_t frames);

 private:
  struct Free {
    void operator()(OggOpusFile* f) const;
  };
  std::unique_ptr<OggOpusFile, Free> file_;
  std::int64_t length_ = 0;
  std::int64_t position_ = 0;
  std::vector<float> discard_;
};

}  // namespace platform::sdl
