/*
 * Speaks lines by handing them to a worker process, which it starts for the first line with a
 * known voice and keeps for the lines after it.
 */
#include "festival_speech.h"

#include "build_error.h"

namespace builder {

namespace {

constexpr char kVoiceName[] = "slt_hts";
constexpr char kWorkerName[] = "course-festival";

}  // namespace

bool FestivalSpeech::knowsVoice(const std::string& name) {
  return name == kVoiceName;
}

std::string FestivalSpeech::laneOf(const std::string&) const {
  return "festival";
}

RawSpeech FestivalSpeech::synthesise(const std::string& text, const Delivery& delivery) {
  if (!knowsVoice(delivery.voice)) {
    throw BuildError("festival: no voice \"" + delivery.voice + "\"");
  }
  // Held over both the start and the exchange, so that two threads neither start two workers nor
  // mix their messages.
  std::lock_guard lock(mutex_);
  if (!worker_) {
    worker_ = std::make_unique<SpeechWorker>(
        "festival", std::vector<std::string>{programFolder() + "/" + kWorkerName});
  }
  return worker_->speak(text, delivery.durationStretch);
}

}  // namespace builder
