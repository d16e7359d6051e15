#pragma once

#include <map>
#include <memory>
#include <mutex>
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
// One voice is never used by two threads at once (its features and values are shared by
// every utterance it speaks); different voices may speak in parallel.
class FliteSpeech : public Synthesiser {
 public:
  FliteSpeech();

  static bool knowsVoice(const std::string& name);
  // Whether the voice follows f0_shift (rms keeps its own pitch whatever it is given).
  static bool shiftsPitch(const std::string& name);

  // Synthesises `text`; thread-safe. Throws BuildError naming the flite call that failed.
  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;

 private:
  struct Voice {
    FliteVoice voice;
    std::unique_ptr<std::mutex> inUse = std::make_unique<std::mutex>();
  };
  std::map<std::string, Voice> voices_;
};

}  // namespace builder
