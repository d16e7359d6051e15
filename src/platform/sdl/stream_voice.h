#pragma once

#include <filesystem>
#include <vector>

#include "platform/sdl/audio_output.h"
#include "platform/sdl/opus_stream.h"
#include "platform/sdl/sample_ring.h"
#include "timeline/clip.h"

namespace platform::sdl {

// The speech of one clip with stream sound. Between ticks it looks at its clip's playhead: a
// go-to or a restart re-seeks, a stop drops what was queued at once, and otherwise it decodes
// just enough to stay a little ahead of the playhead, up to the end of the frame on which the
// clip will stop by itself at the most.
class StreamVoice {
 public:
  StreamVoice(AudioOutput& output, const std::filesystem::path& file, double framesPerSecond);
  ~StreamVoice();
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;

  void follow(const timeline::Clip& clip);

 private:
  void restartAt(std::int64_t frame);

  AudioOutput& output_;
  OpusStream stream_;
  SampleRing ring_;
  double samplesPerFrame_;
  bool sounding_ = false;
  bool muted_ = false;
  unsigned jumpCount_ = 0;
  int clipFrame_ = 0;
  std::vector<float> buffer_;
};

}  // namespace platform::sdl
