#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>

#include "festival_link.h"
#include "speech_synthesiser.h"

namespace builder {

// festival's HTS voice (32 kHz), the clearest voice the course has.
//
// festival keeps one interpreter per process, and it exports C names that flite exports too;
// so it speaks in a worker process of its own (course-festival, beside this program), started
// with the first line that needs it. Lines are spoken there one at a time.
class FestivalSpeech : public Synthesiser {
 public:
  FestivalSpeech() = default;
  ~FestivalSpeech() override;
  FestivalSpeech(const FestivalSpeech&) = delete;
  FestivalSpeech& operator=(const FestivalSpeech&) = delete;

  static bool knowsVoice(const std::string& name);

  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  std::string laneOf(const std::string& voice) const override;

 private:
  void startWorker();

  std::mutex mutex_;
  int socket_ = -1;
  pid_t worker_ = -1;
  std::unique_ptr<FestivalLink> link_;
};

}  // namespace builder
