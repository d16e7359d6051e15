#pragma once

#include <string>

#include "festival_speech.h"
#include "flite_speech.h"

namespace builder {

// Every voice of the course: flite's (slt, awb, rms, kal, kal16) and festival's HTS voice
// (slt_hts), each line spoken by the synthesiser that owns its voice. The flite voices are the
// caller's, who may speak with them directly too.
class CourseVoices : public Synthesiser {
 public:
  explicit CourseVoices(FliteSpeech& flite) : flite_(flite) {}

  static bool knowsVoice(const std::string& name);
  // Whether the voice follows f0Shift (rms and the HTS voice keep their own pitch).
  static bool shiftsPitch(const std::string& name);

  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  std::string laneOf(const std::string& voice) const override;

 private:
  FliteSpeech& flite_;
  FestivalSpeech festival_;
};

}  // namespace builder
