#pragma once

#include <string>

#include "speech_synthesiser.h"

namespace builder {

// festival's HTS voice inside this process. festival keeps one interpreter per process and
// exports C names that flite exports too, so only the festival worker program links it.
class FestivalVoice {
 public:
  FestivalVoice();  // starts festival and selects the voice; throws BuildError
  ~FestivalVoice();
  FestivalVoice(const FestivalVoice&) = delete;
  FestivalVoice& operator=(const FestivalVoice&) = delete;

  RawSpeech speak(const std::string& text, double durationStretch);
};

}  // namespace builder
