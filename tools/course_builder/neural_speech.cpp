#include "neural_speech.h"

#include <regex>

#include "build_error.h"
#include "pitch_shift.h"

namespace builder {

namespace {

constexpr char kWorkerScript[] = "neural_voice_worker.py";

}  // namespace

NeuralSpeech::NeuralSpeech(std::string python, std::map<std::string, std::filesystem::path> models)
    : python_(std::move(python)), models_(std::move(models)) {
  for (const auto& [voice, model] : models_)
    workers_[voice];  // made up front: the map is read from many threads later
}

bool NeuralSpeech::isNeuralName(const std::string& name) {
  static const std::regex pattern("[a-z]{2,3}_[A-Z]{2}-[a-z0-9_]+-(x_low|low|medium|high)");
  return std::regex_match(name, pattern);
}

std::string NeuralSpeech::laneOf(const std::string& voice) const {
  return "neural " + voice;
}

RawSpeech NeuralSpeech::synthesise(const std::string& text, const Delivery& delivery) {
  auto model = models_.find(delivery.voice);
  if (model == models_.end()) throw BuildError("no neural voice \"" + delivery.voice + "\"");
  Worker& worker = workers_.at(delivery.voice);
  RawSpeech speech;
  {
    std::lock_guard lock(worker.mutex);
    if (!worker.process) {
      worker.process = std::make_unique<SpeechWorker>(
          delivery.voice, std::vector<std::string>{python_, programFolder() + "/" + kWorkerScript,
                                                   "--model", model->second.string()});
    }
    speech = worker.process->speak(text, delivery.durationStretch);
  }
  return shiftPitch(speech, delivery.f0Shift);
}

}  // namespace builder
