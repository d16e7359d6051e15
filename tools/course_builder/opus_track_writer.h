#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct OggOpusEnc;
struct OggOpusComments;

namespace builder {

// Writes a mono 48 kHz recording as an Ogg Opus file through libopusenc. Move-only; the file
// is complete once finish() returns.
class OpusTrackWriter {
 public:
  OpusTrackWriter(const std::filesystem::path& file, int bitrate, const std::string& title);
  ~OpusTrackWriter();
  OpusTrackWriter(OpusTrackWriter&& other) noexcept;
  OpusTrackWriter& operator=(OpusTrackWriter&&) = delete;
  OpusTrackWriter(const OpusTrackWriter&) = delete;
  OpusTrackWriter& operator=(const OpusTrackWriter&) = delete;

  void write(const std::vector<float>& samples);
  void finish();

 private:
  OggOpusComments* comments_ = nullptr;
  OggOpusEnc* encoder_ = nullptr;
  std::string file_;
};

}  // namespace builder
