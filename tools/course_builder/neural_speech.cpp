/*
 * Speaks lines through a pool of workers for each voice. synthesise borrows a worker, returns it
 * whether or not the line succeeded, then moves the pitch. Each pool has its own lock, so voices
 * do not hold each other up.
 */
#include "neural_speech.h"

#include <algorithm>
#include <regex>

#include "build_error.h"
#include "pitch_shift.h"

namespace builder {

namespace {

constexpr char kWorkerScript[] = "neural_voice_worker.py";

}  // namespace

NeuralSpeech::NeuralSpeech(std::string python, std::map<std::string, std::filesystem::path> models,
                           int workersPerVoice)
    : python_(std::move(python)),
      models_(std::move(models)),
      workersPerVoice_(std::max(1, workersPerVoice)) {
  for (const auto& [voice, model] : models_)
    pools_[voice];  // made up front: the map is read from many threads later
}

bool NeuralSpeech::isNeuralName(const std::string& name) {
  // The whole name must match: "en_GB-cori-high" does, "en_GB-cori" lacks a quality and does not.
  static const std::regex pattern("[a-z]{2,3}_[A-Z]{2}-[a-z0-9_]+-(x_low|low|medium|high)");
  return std::regex_match(name, pattern);
}

std::string NeuralSpeech::laneOf(const std::string& voice) const {
  return "neural " + voice;
}

int NeuralSpeech::workersOf(const std::string&) const {
  return workersPerVoice_;
}

std::unique_ptr<SpeechWorker> NeuralSpeech::takeWorker(const std::string& voice) {
  WorkerPool& pool = pools_.at(voice);
  {
    std::unique_lock lock(pool.mutex);
    pool.returned.wait(lock, [&] { return !pool.idle.empty() || pool.started < workersPerVoice_; });
    if (!pool.idle.empty()) {
      std::unique_ptr<SpeechWorker> worker = std::move(pool.idle.back());
      pool.idle.pop_back();
      return worker;
    }
    // The place is claimed under the lock but the worker is started outside it, so a slow start
    // blocks nobody and two threads cannot both take the last place.
    ++pool.started;
  }
  try {
    return std::make_unique<SpeechWorker>(
        voice, std::vector<std::string>{python_, programFolder() + "/" + kWorkerScript, "--model",
                                        models_.at(voice).string()});
  } catch (...) {
    // Gives the claimed place back and wakes a waiter, which might otherwise wait for a worker
    // that never came.
    std::lock_guard lock(pool.mutex);
    --pool.started;
    pool.returned.notify_one();
    throw;
  }
}

void NeuralSpeech::giveBack(const std::string& voice, std::unique_ptr<SpeechWorker> worker) {
  WorkerPool& pool = pools_.at(voice);
  std::lock_guard lock(pool.mutex);
  pool.idle.push_back(std::move(worker));
  pool.returned.notify_one();
}

RawSpeech NeuralSpeech::synthesise(const std::string& text, const Delivery& delivery) {
  if (!models_.count(delivery.voice)) {
    throw BuildError("no neural voice \"" + delivery.voice + "\"");
  }
  std::unique_ptr<SpeechWorker> worker = takeWorker(delivery.voice);
  RawSpeech speech;
  try {
    speech = worker->speak(text, delivery.durationStretch);
  } catch (...) {
    // A worker that could not speak a line still answers the next: its failure is the line's.
    giveBack(delivery.voice, std::move(worker));
    throw;
  }
  giveBack(delivery.voice, std::move(worker));
  // Shifted after the worker is back, so another line can use it meanwhile.
  return shiftPitch(speech, delivery.f0Shift);
}

}  // namespace builder
