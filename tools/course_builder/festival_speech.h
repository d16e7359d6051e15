#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "speech_synthesiser.h"
#include "speech_worker.h"

namespace builder {

// festival's HTS voice (32 kHz), the clearest of the classic voices.
//
// festival keeps one interpreter per process, and it exports C names that flite exports too;
// so it speaks in a worker process of its own (course-festival, beside this program), started
// with the first line that needs it. Lines are spoken there one at a time.
class FestivalSpeech : public Synthesiser {
 public:
  FestivalSpeech() = default;
  FestivalSpeech(const FestivalSpeech&) = delete;
  FestivalSpeech& operator=(const FestivalSpeech&) = delete;

  static bool knowsVoice(const std::string& name);

  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  std::string laneOf(const std::string& voice) const override;

 private:
  std::mutex mutex_;
  std::unique_ptr<SpeechWorker> worker_;
};

}  // namespace builder
