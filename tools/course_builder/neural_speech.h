#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "speech_synthesiser.h"
#include "speech_worker.h"

namespace builder {

// The neural (VITS) voices, each named by its model ("en_GB-cori-high") and spoken by a worker
// of its own: the speech runtime's Python runs the worker script beside this program, which
// loads the model once. Lines of one voice are spoken one at a time, voices side by side.
// A pitch other than 1 is moved after synthesis.
class NeuralSpeech : public Synthesiser {
 public:
  // `models`: voice name to its .onnx file, whose settings lie beside it in .onnx.json.
  NeuralSpeech(std::string python, std::map<std::string, std::filesystem::path> models);

  // Whether the name is a neural voice's: language_REGION-name-quality.
  static bool isNeuralName(const std::string& name);
  // The pitch a neural voice may be moved by: a tenth at most, or it stops sounding natural.
  static constexpr double kMostPitchShift = 0.1;

  bool knows(const std::string& voice) const { return models_.count(voice) > 0; }
  RawSpeech synthesise(const std::string& text, const Delivery& delivery) override;
  std::string laneOf(const std::string& voice) const override;

 private:
  struct Worker {
    std::mutex mutex;
    std::unique_ptr<SpeechWorker> process;
  };
  std::string python_;
  std::map<std::string, std::filesystem::path> models_;
  std::map<std::string, Worker> workers_;
};

}  // namespace builder
