#pragma once

#include <map>
#include <string>
#include <utility>

#include "speech_synthesiser.h"

struct cst_voice_struct;

namespace builder {

// One registered flite voice; unregistered when the owner goes.
class FliteVoice {
 public:
  using Unregister = void (*)(cst_voice_struct*);
  FliteVoice(cst_voice_struct* voice, Unregister unregister)
      : voice_(voice), unregister_(unregister) {}
  ~FliteVoice() {
    if (voice_) unregister_(voice_);
  }
  FliteVoice(FliteVoice&& other) noexcept
      : voice_(std::exchange(other.voice_, nullptr)), unregister_(other.unregister_) {}
  FliteVoice& operator=(FliteVoice&&) = delete;
  FliteVoice(const FliteVoice&) = delete;
  FliteVoice& operator=(const FliteVoice&) = delete;

  cst_voice_struct* get() const { return voice_; }

 private:
  cst_voice_struct* voice_;
  Unregister unregister_;
};

// The flite voices of the course, registered once and released on destruction.
//
// The program speaks one flite line at a time, whichever the voice: the voices share their
// lexicon and the C library's random sequence, which flite draws the noise of unvoiced sounds
// from. Each line starts that sequence afresh, so that it sounds the same whatever was spoken
// before it or beside it.
class FliteSpeech : public Synthesiser {
 public:
  FliteSpeech();

  static bool knowsVoice(const std::string& name);
  // Whether the voice follows f0_shift (rms keeps its own pitch whatever it is given).
  static bool shiftsPitch(const std::string& name);

  // Synthesises `text`; thread-safe. Throws BuildError naming the flite call that failed.
  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  // Every flite voice: one lane.
  std::string laneOf(const std::string& voice) const override;

 private:
  std::map<std::string, FliteVoice> voices_;
};

}  // namespace builder
