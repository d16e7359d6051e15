#include "festival_speech.h"

#include <festival.h>

#include <cstdio>
#include <exception>

#include "build_error.h"

namespace builder {

namespace {

constexpr char kVoiceName[] = "slt_hts";
constexpr char kSelectVoice[] = "(voice_cmu_us_slt_arctic_hts)";
constexpr int kHeapCells = 1000000;  // the HTS voice's models need more than festival's default

void startFestival() {
  festival_initialize(/*load_init_files=*/1, kHeapCells);
  if (!festival_eval_command(kSelectVoice)) {
    throw BuildError(std::string("festival: ") + kSelectVoice +
                     " failed (is festvox-us-slt-hts installed?)");
  }
}

// The HTS engine takes its pace as a speed rate, the inverse of a duration stretch.
void setDelivery(const Delivery& delivery) {
  char command[256];
  std::snprintf(command, sizeof command,
                "(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params "
                "(list (list \"-r\" %.4f))))",
                1.0 / delivery.durationStretch);
  if (!festival_eval_command(command)) {
    throw BuildError("festival: setting the HTS engine's rate and pitch failed");
  }
}

RawSpeech speak(const std::string& text, const Delivery& delivery) {
  setDelivery(delivery);
  EST_Wave wave;
  if (!festival_text_to_wave(EST_String(text.c_str()), wave)) {
    throw BuildError("festival: festival_text_to_wave failed for \"" + text + "\"");
  }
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

}  // namespace

bool FestivalSpeech::knowsVoice(const std::string& name) {
  return name == kVoiceName;
}

FestivalSpeech::~FestivalSpeech() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FestivalSpeech::serve() {
  std::exception_ptr startFailure;
  try {
    startFestival();
  } catch (...) {
    startFailure = std::current_exception();
  }
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) break;
      job = jobs_.front();
      jobs_.pop_front();
    }
    try {
      if (startFailure) std::rethrow_exception(startFailure);  // every waiting line hears why
      job->result.set_value(speak(job->text, job->delivery));
    } catch (...) {
      job->result.set_exception(std::current_exception());
    }
  }
  if (!startFailure) festival_tidy_up();
}

RawSpeech FestivalSpeech::synthesise(const std::string& text, const Delivery& delivery) {
  if (!knowsVoice(delivery.voice)) {
    throw BuildError("festival: no voice \"" + delivery.voice + "\"");
  }
  Job job{text, delivery, {}};
  std::future<RawSpeech> spoken = job.result.get_future();
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
    jobs_.push_back(&job);
  }
  wake_.notify_one();
  return spoken.get();
}

}  // namespace builder
