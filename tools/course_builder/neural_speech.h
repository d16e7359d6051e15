#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "speech_synthesiser.h"
#include "speech_worker.h"

namespace builder {

// The neural (VITS) voices, each named by its model ("en_GB-cori-high") and spoken by a pool of
// workers of its own: the speech runtime's Python runs the worker script beside this program,
// which loads the model once. A worker is started when a line finds every other one of its
// voice busy, up to `workersPerVoice`; lines come out the same whichever worker speaks them.
// A pitch other than 1 is moved after synthesis.
class NeuralSpeech : public Synthesiser {
 public:
  // `models`: voice name to its .onnx file, whose settings lie beside it in .onnx.json.
  NeuralSpeech(std::string python, std::map<std::string, std::filesystem::path> models,
               int workersPerVoice = 1);

  // Whether the name is a neural voice's: language_REGION-name-quality.
  static bool isNeuralName(const std::string& name);
  // The pitch a neural voice may be moved by: a tenth at most, or it stops sounding natural.
  static constexpr double kMostPitchShift = 0.1;

  bool knows(const std::string& voice) const { return models_.count(voice) > 0; }
  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  std::string laneOf(const std::string& voice) const override;
  int workersOf(const std::string& voice) const override;

 private:
  struct WorkerPool {
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<SpeechWorker>> idle;
    int started = 0;
  };
  std::unique_ptr<SpeechWorker> takeWorker(const std::string& voice);
  void giveBack(const std::string& voice, std::unique_ptr<SpeechWorker> worker);

  std::string python_;
  std::map<std::string, std::filesystem::path> models_;
  int workersPerVoice_;
  std::map<std::string, WorkerPool> pools_;
};

}  // namespace builder
