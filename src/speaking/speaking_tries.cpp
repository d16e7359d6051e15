#include "speaking/speaking_tries.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "speaking/recogniser_audio.h"

namespace speaking {
namespace {

void deliverToTries(SpeakingTries& tries, const std::vector<float>& samples, int) {
  tries.takeSamples(samples);
}

}  // namespace

SpeakingTries::SpeakingTries(platform::Microphone& microphone, std::string modelFolder)
    : microphone_(microphone), modelFolder_(std::move(modelFolder)) {}

SpeakingTries::~SpeakingTries() {
  drop();
}

platform::Microphone::SampleHandler SpeakingTries::sampleHandler() {
  return platform::Microphone::SampleHandler(&deliverToTries, *this);
}

bool SpeakingTries::start(int line, const std::string& text, double lineSeconds,
                          double extraSeconds) {
  drop();
  if (!microphone_.available() ||
      microphone_.permissionStatus() != platform::PermissionStatus::Granted) {
    return false;
  }
  running_ = LineTry{kMicrophoneRate, {}, spokenWordsOf(text), {}};
  line_ = line;
  longest_ = size_t(
      std::lround((std::max(lineSeconds, 0.0) + std::max(extraSeconds, 0.0)) * kMicrophoneRate));
  running_.samples.reserve(longest_);
  microphone_.setRate(kMicrophoneKiloHertz);
  // Every sound counts: a quiet learner is still heard.
  microphone_.setSilenceLevel(0);
  microphone_.addSampleHandler(sampleHandler());
  if (!microphone_.capturing()) {
    microphone_.removeSampleHandler(sampleHandler());
    return false;
  }
  recording_ = true;
  return true;
}

void SpeakingTries::takeSamples(const std::vector<float>& samples) {
  if (!recording_) return;
  size_t room = longest_ - running_.samples.size();
  running_.samples.insert(running_.samples.end(), samples.begin(),
                          samples.begin() + long(std::min(room, samples.size())));
  if (running_.samples.size() >= longest_) finish();
}

void SpeakingTries::finish() {
  if (!recording_) return;
  microphone_.removeSampleHandler(sampleHandler());
  recording_ = false;
  running_.marks = marksOf(running_);
  lastTries_[line_] = std::move(running_);
  running_ = {};
}

void SpeakingTries::drop() {
  if (!recording_) return;
  microphone_.removeSampleHandler(sampleHandler());
  recording_ = false;
  running_ = {};
}

const LineTry* SpeakingTries::lastTry(int line) const {
  auto found = lastTries_.find(line);
  return found == lastTries_.end() ? nullptr : &found->second;
}

// A recogniser that cannot be loaded leaves every word unclear, and says why once.
std::vector<WordMark> SpeakingTries::marksOf(const LineTry& tried) {
  if (!aligner_ && alignerError_.empty()) {
    try {
      aligner_ = std::make_unique<WordAligner>(modelFolder_);
    } catch (const std::exception& e) {
      alignerError_ = e.what();
    }
  }
  if (!aligner_) return std::vector<WordMark>(tried.words.size());
  return aligner_->align(tried.words, toRecogniserAudio(tried.samples, tried.rate));
}

}  // namespace speaking
