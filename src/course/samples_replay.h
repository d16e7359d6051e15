#pragma once

#include <functional>
#include <string>
#include <vector>

#include "course/course.h"

namespace course {

// Mono samples at 44,100 a second (a try, a turn, a word) played through a dynamic sound of its
// own, each sample on both channels, as the recorder plays its recording; its end is reported
// once the output has played all of them. One playback at a time: a new one replaces the last.
class SamplesReplay {
 public:
  // Frames handed to the output per sample-data request, at most.
  static constexpr int kFramesPerRequest = 8192;

  // `where` names the playback in the failures that a handler of its end meets.
  SamplesReplay(Course& course, std::string where);
  ~SamplesReplay();
  SamplesReplay(const SamplesReplay&) = delete;
  SamplesReplay& operator=(const SamplesReplay&) = delete;

  void play(std::vector<float> samples, std::function<void()> whenHeard);
  // Stops it where it is; no end is reported.
  void stop();
  bool playing() const { return channel_ != nullptr; }

  // The output's requests and its report of the end, as registered.
  void answer(platform::SampleDataRequest& request);
  void heard();

 private:
  platform::DynamicSound::SampleDataHandler requestHandler();
  platform::SoundChannel::CompleteHandler endHandler();

  Course& course_;
  std::string where_;
  platform::DynamicSound* sound_ = nullptr;  // made at the first playback, kept by the platform
  platform::SoundChannel* channel_ = nullptr;
  std::vector<float> samples_;
  size_t handedOut_ = 0;
  std::function<void()> whenHeard_;
};

}  // namespace course
