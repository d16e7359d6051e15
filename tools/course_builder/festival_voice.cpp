/*
 * Drives the festival interpreter inside this process by evaluating Scheme commands. The
 * constructor starts it and selects the voice; each speak call then sets the pace, synthesises and
 * copies the wave out. The pace is interpreter-wide state, so it is set anew for every line.
 */
#include "festival_voice.h"

#include <festival.h>

#include <cstdio>

#include "build_error.h"

namespace builder {

namespace {

constexpr char kSelectVoice[] = "(voice_cmu_us_slt_arctic_hts)";
constexpr int kHeapCells = 1000000;  // the HTS voice's models need more than festival's default

}  // namespace

FestivalVoice::FestivalVoice() {
  festival_initialize(/*load_init_files=*/1, kHeapCells);
  if (!festival_eval_command(kSelectVoice)) {
    throw BuildError(std::string("festival: ") + kSelectVoice +
                     " failed (is festvox-us-slt-hts installed?)");
  }
}

FestivalVoice::~FestivalVoice() {
  festival_tidy_up();
}

RawSpeech FestivalVoice::speak(const std::string& text, double durationStretch) {
  // The HTS engine takes its pace as a speed rate, the inverse of a duration stretch.
  char command[256];
  // Appending to the voice's own list, not to the current hts_engine_params, keeps earlier rates
  // from piling up. A stretch of 1.1 becomes -r 0.9091; durationStretch must be above zero.
  std::snprintf(command, sizeof command,
                "(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params "
                "(list (list \"-r\" %.4f))))",
                1.0 / durationStretch);
  if (!festival_eval_command(command)) {
    throw BuildError("festival: setting the HTS engine's rate failed");
  }
  EST_Wave wave;
  if (!festival_text_to_wave(EST_String(text.c_str()), wave)) {
    throw BuildError("festival: festival_text_to_wave failed for \"" + text + "\"");
  }
  // One channel is required because the copy below reads a single value per sample index.
  if (wave.num_samples() <= 0 || wave.sample_rate() <= 0 || wave.num_channels() != 1) {
    throw BuildError("festival: festival_text_to_wave gave no mono samples for \"" + text + "\"");
  }
  RawSpeech speech;
  speech.sampleRate = wave.sample_rate();
  speech.samples.resize(static_cast<size_t>(wave.num_samples()));
  for (int i = 0; i < wave.num_samples(); ++i)
    speech.samples[static_cast<size_t>(i)] = wave.a_no_check(i);
  return speech;
}

}  // namespace builder
