#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "speech_synthesiser.h"

namespace builder {

// festival's HTS voice (32 kHz), the clearest voice the course has.
//
// festival keeps one Scheme interpreter per process, and its collector scans the stack of the
// thread that started it; so every festival call runs on one thread of its own, started with the
// first line that needs it, and callers on other threads wait for their line there.
class FestivalSpeech : public Synthesiser {
 public:
  FestivalSpeech() = default;
  ~FestivalSpeech() override;
  FestivalSpeech(const FestivalSpeech&) = delete;
  FestivalSpeech& operator=(const FestivalSpeech&) = delete;

  static bool knowsVoice(const std::string& name);

  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;

 private:
  struct Job {
    const std::string& text;
    const Delivery& delivery;
    std::promise<RawSpeech> result;
  };
  void serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace builder
