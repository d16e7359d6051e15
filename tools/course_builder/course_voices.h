#pragma once

#include <string>

#include "festival_speech.h"
#include "flite_speech.h"
#include "neural_speech.h"

namespace builder {

// Every voice of the course: the neural voices, if the caller has them, and the classic ones,
// flite's (slt, awb, rms, kal, kal16) and festival's HTS voice (slt_hts); each line spoken by
// the synthesiser that owns its voice. The flite and neural voices are the caller's.
class CourseVoices : public Synthesiser {
 public:
  explicit CourseVoices(FliteSpeech& flite, NeuralSpeech* neural = nullptr)
      : flite_(flite), neural_(neural) {}

  // Whether the name is a classic voice's or has a neural voice's form.
  static bool knowsVoice(const std::string& name);
  // Whether the voice follows f0Shift (rms and the HTS voice keep their own pitch).
  static bool shiftsPitch(const std::string& name);
  // How far the voice's pitch may be moved either way (a factor's distance from 1).
  static double mostPitchShift(const std::string& name);

  // The narrator's voice in each cast, chosen here alone: the voice a listener follows most
  // easily, since it speaks the whole grammar, every word of the vocabulary and the lessons'
  // narrator lines.
  static constexpr const char* kNeuralNarrator = "en_US-ljspeech-medium";
  static constexpr const char* kClassicNarrator = "kal16";

  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  std::string laneOf(const std::string& voice) const override;
  int workersOf(const std::string& voice) const override;

 private:
  FliteSpeech& flite_;
  NeuralSpeech* neural_;
  FestivalSpeech festival_;
};

}  // namespace builder
