/*
 * Sends each line to the synthesiser that owns its voice: the caller's neural voices first, then
 * festival, then flite for whatever is left. synthesise and laneOf must ask in the same order, or
 * a line would get another synthesiser's lane.
 */
#include "course_voices.h"

namespace builder {

bool CourseVoices::knowsVoice(const std::string& name) {
  // Judged by the name's form alone, without asking whether the caller supplied neural voices.
  return FliteSpeech::knowsVoice(name) || FestivalSpeech::knowsVoice(name) ||
         NeuralSpeech::isNeuralName(name);
}

bool CourseVoices::shiftsPitch(const std::string& name) {
  return FliteSpeech::shiftsPitch(name) || NeuralSpeech::isNeuralName(name);
}

double CourseVoices::mostPitchShift(const std::string& name) {
  if (NeuralSpeech::isNeuralName(name)) return NeuralSpeech::kMostPitchShift;
  return shiftsPitch(name) ? 1.0 : 0.0;
}

RawSpeech CourseVoices::synthesise(const std::string& text, const Delivery& delivery) {
  // neural_ may be null, so it is tested before use.
  if (neural_ && neural_->knows(delivery.voice)) return neural_->synthesise(text, delivery);
  if (FestivalSpeech::knowsVoice(delivery.voice)) return festival_.synthesise(text, delivery);
  return flite_.synthesise(text, delivery);
}

std::string CourseVoices::laneOf(const std::string& voice) const {
  if (neural_ && neural_->knows(voice)) return neural_->laneOf(voice);
  if (FestivalSpeech::knowsVoice(voice)) return festival_.laneOf(voice);
  return flite_.laneOf(voice);
}

int CourseVoices::workersOf(const std::string& voice) const {
  if (neural_ && neural_->knows(voice)) return neural_->workersOf(voice);
  return 1;
}

}  // namespace builder
