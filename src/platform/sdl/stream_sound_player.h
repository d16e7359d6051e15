#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/audio_output.h"
#include "platform/sdl/stream_voice.h"
#include "timeline/stage.h"

namespace platform::sdl {

// A voice for every clip on the stage that carries stream sound, made when the clip is first
// heard and dropped with the clip.
class StreamSoundPlayer {
 public:
  StreamSoundPlayer(AudioOutput& output, std::filesystem::path contentFolder,
                    double framesPerSecond);

  // Between ticks, and after any input that may have moved a playhead.
  void follow(const timeline::Stage& stage);
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Entry {
    const timeline::Clip* clip;  // compared only: the clip may be gone when the entry is dropped
    const timeline::ClipDef* def;
    std::unique_ptr<StreamVoice> voice;
  };

  AudioOutput& output_;
  std::filesystem::path folder_;
  double framesPerSecond_;
  std::vector<Entry> voices_;
  std::set<std::string> unusable_;  // files that failed, reported once
};

}  // namespace platform::sdl
