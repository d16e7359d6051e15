/*
 * Speaks lines inside this process with the flite voices of one table. The constructor registers
 * every row and keeps each voice, with its release function, in a map by name. Synthesis finds the
 * voice there, takes a lock shared by the whole process, puts the delivery on a fresh utterance,
 * and copies the finished wave out before that utterance is deleted.
 */
#include "flite_speech.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "build_error.h"

extern "C" {
#include <flite/flite.h>

cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* vox);
cst_voice* register_cmu_us_awb(const char* voxdir);
void unregister_cmu_us_awb(cst_voice* vox);
cst_voice* register_cmu_us_rms(const char* voxdir);
void unregister_cmu_us_rms(cst_voice* vox);
cst_voice* register_cmu_us_kal(const char* voxdir);
void unregister_cmu_us_kal(cst_voice* vox);
cst_voice* register_cmu_us_kal16(const char* voxdir);
void unregister_cmu_us_kal16(cst_voice* vox);
}

namespace builder {

namespace {

struct VoiceEntry {
  const char* name;
  cst_voice* (*registerVoice)(const char*);
  void (*unregisterVoice)(cst_voice*);
};

// Construction and knowsVoice both walk this table, so a new row is registered and recognised at
// once; it needs its two declarations above, and shiftsPitch lists its names separately.
constexpr VoiceEntry kVoices[] = {
    {"slt", register_cmu_us_slt, unregister_cmu_us_slt},
    {"awb", register_cmu_us_awb, unregister_cmu_us_awb},
    {"rms", register_cmu_us_rms, unregister_cmu_us_rms},
    {"kal", register_cmu_us_kal, unregister_cmu_us_kal},
    {"kal16", register_cmu_us_kal16, unregister_cmu_us_kal16},
};

struct UtteranceDeleter {
  void operator()(cst_utterance* u) const { delete_utterance(u); }
};
using Utterance = std::unique_ptr<cst_utterance, UtteranceDeleter>;

// Any seed does; the same one for every line.
constexpr unsigned kNoiseSeed = 1;

// Held while flite speaks, whichever FliteSpeech and voice: the random sequence is the process's.
std::mutex& fliteSpeaking() {
  static std::mutex speaking;
  return speaking;
}

}  // namespace

FliteSpeech::FliteSpeech() {
  if (flite_init() != 0) throw BuildError("flite_init failed");
  for (const VoiceEntry& e : kVoices) {
    cst_voice* v = e.registerVoice(nullptr);
    if (!v) throw BuildError(std::string("flite: register_cmu_us_") + e.name + " gave no voice");
    // The map takes the voice over by move, which leaves null in the temporary, so its destructor
    // unregisters nothing. If a later row throws, the map's own destruction releases the voices
    // already in it.
    voices_.emplace(e.name, FliteVoice(v, e.unregisterVoice));
  }
}

bool FliteSpeech::knowsVoice(const std::string& name) {
  for (const VoiceEntry& e : kVoices) {
    if (name == e.name) return true;
  }
  return false;
}

bool FliteSpeech::shiftsPitch(const std::string& name) {
  return name == "slt" || name == "awb";
}

std::string FliteSpeech::laneOf(const std::string&) const {
  return "flite";
}

RawSpeech FliteSpeech::synthesise(const std::string& text, const Delivery& delivery) {
  // Looked up before the lock is taken: the map doesn't change after construction.
  auto it = voices_.find(delivery.voice);
  if (it == voices_.end()) throw BuildError("flite: no voice \"" + delivery.voice + "\"");
  std::lock_guard lock(fliteSpeaking());

  Utterance utt(new_utterance());
  if (!utt) throw BuildError("flite: new_utterance failed");
  utt_set_input_text(utt.get(), text.c_str());
  utt_init(utt.get(), it->second.get());
  // Set on the utterance, so the shared voice keeps its own settings.
  feat_set_float(utt->features, "f0_shift", static_cast<float>(delivery.f0Shift));
  // A stretch is asked of the voice's own pace: kal16 speaks at its own 1.1 already, which the
  // utterance's setting would otherwise replace.
  const float ownStretch = get_param_float(it->second.get()->features, "duration_stretch", 1.0f);
  // With an own stretch of 1.1 and a delivery of 1.2, the utterance gets 1.32.
  feat_set_float(utt->features, "duration_stretch",
                 ownStretch * static_cast<float>(delivery.durationStretch));
  // Seeded under the lock and right before synthesis, so no other flite line can draw from the
  // sequence in between.
  std::srand(kNoiseSeed);
  if (!utt_synth(utt.get())) throw BuildError("flite: utt_synth failed for \"" + text + "\"");
  cst_wave* wave = utt_wave(utt.get());
  if (!wave || wave->num_samples <= 0 || wave->sample_rate <= 0) {
    throw BuildError("flite: utt_wave gave no samples for \"" + text + "\"");
  }
  RawSpeech speech;
  speech.sampleRate = wave->sample_rate;
  // The wave belongs to the utterance, which goes when this function returns, so the samples are
  // copied.
  speech.samples.assign(wave->samples, wave->samples + wave->num_samples);
  return speech;
}

}  // namespace builder
