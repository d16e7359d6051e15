#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace builder {

// How one speaker sounds: a voice and a pitch factor.
struct SpeakerVoice {
  std::string voice;     // a neural voice's model, slt_hts (festival) or flite's slt, awb, rms,
                         // kal or kal16
  double f0Shift = 1.0;  // above 1 raises the voice
};

// The speaker who narrates: the grammar, the vocabulary's words and the lessons' narrator lines.
constexpr const char* kNarrator = "nophoto";

// Speaker (pose label) to voice, read from the cast file:
// {"speakers": {"l1man": {"voice": "awb", "f0Shift": 1.0}, ...}}
// The narrator's voice is the builder's choice (CourseVoices), never the file's.
class VoiceCast {
 public:
  static VoiceCast read(const std::filesystem::path& file, const std::string& narratorVoice);

  // The voice of `pose`; a speaker missing from the cast stops the build.
  const SpeakerVoice& voiceOf(const std::string& pose) const;
  const std::map<std::string, SpeakerVoice>& speakers() const { return speakers_; }

 private:
  std::string file_;
  std::map<std::string, SpeakerVoice> speakers_;
};

}  // namespace builder
