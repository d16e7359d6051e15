#include "course_voices.h"

namespace builder {

bool CourseVoices::knowsVoice(const std::string& name) {
  return FliteSpeech::knowsVoice(name) || FestivalSpeech::knowsVoice(name);
}

bool CourseVoices::shiftsPitch(const std::string& name) {
  return FliteSpeech::shiftsPitch(name);
}

RawSpeech CourseVoices::synthesise(const std::string& text, const Delivery& delivery) {
  if (FestivalSpeech::knowsVoice(delivery.voice)) return festival_.synthesise(text, delivery);
  return flite_.synthesise(text, delivery);
}

std::string CourseVoices::laneOf(const std::string& voice) const {
  if (FestivalSpeech::knowsVoice(voice)) return festival_.laneOf(voice);
  return flite_.laneOf(voice);
}

}  // namespace builder
