/*
 * Records one try at a time and has its words marked by a recogniser that is loaded on first use.
 * start() registers the sample handler, takeSamples() fills running_ up to longest_, and finish()
 * moves the try out to be marked, directly or on a job, before keep() files it under its line.
 * With a job, the marking touches only the job's own data and the shared recogniser; the members
 * here change in the completion step.
 */
#include "speaking/speaking_tries.h"

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "speaking/recogniser_audio.h"

namespace speaking {
namespace {

void deliverToTries(SpeakingTries& tries, const std::vector<float>& samples, int) {
  tries.takeSamples(samples);
}

}  // namespace

// The mutex guards both aligner and error, and is held for the whole of a marking because the
// decoder serves one thread at a time.
struct SpeakingTries::Recogniser {
  explicit Recogniser(std::string folder) : modelFolder(std::move(folder)) {}

  // A recogniser that cannot be loaded leaves every word unclear, and says why once.
  std::vector<WordMark> marksOf(const LineTry& tried) {
    std::lock_guard lock(mutex);
    // A stored error means loading has failed before, and it is not tried again.
    if (!aligner && error.empty()) {
      try {
        aligner = std::make_unique<WordAligner>(modelFolder);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    // Default marks are unheard, and there is still one for each word.
    if (!aligner) return std::vector<WordMark>(tried.words.size());
    return aligner->align(tried.words, toRecogniserAudio(tried.samples, tried.rate));
  }
  // Waits for the lock while a try is being marked, and returns a copy so that nothing is read
  // after it is released.
  std::string loadError() {
    std::lock_guard lock(mutex);
    return error;
  }

  std::mutex mutex;
  const std::string modelFolder;
  std::unique_ptr<WordAligner> aligner;
  std::string error;
};

SpeakingTries::SpeakingTries(platform::Microphone& microphone, std::string modelFolder,
                             platform::BackgroundJobs* jobs)
    : microphone_(microphone),
      recogniser_(std::make_shared<Recogniser>(std::move(modelFolder))),
      jobs_(jobs) {}

// The completion step of a job captures this object, so a pending one is let go before the members
// are destroyed.
SpeakingTries::~SpeakingTries() {
  drop();
}

platform::Microphone::SampleHandler SpeakingTries::sampleHandler() {
  return platform::Microphone::SampleHandler(&deliverToTries, *this);
}

bool SpeakingTries::start(int line, const std::string& text, double lineSeconds,
                          double extraSeconds) {
  stopRecording();
  running_ = {};
  if (!microphone_.available() ||
      microphone_.permissionStatus() != platform::PermissionStatus::Granted) {
    return false;
  }
  running_ = LineTry{kMicrophoneRate, {}, spokenWordsOf(text), {}};
  line_ = line;
  // Negative lengths count as 0. A line of 1.5 seconds with 2 extra allows 154350 samples.
  longest_ = size_t(
      std::lround((std::max(lineSeconds, 0.0) + std::max(extraSeconds, 0.0)) * kMicrophoneRate));
  running_.samples.reserve(longest_);
  microphone_.setRate(kMicrophoneKiloHertz);
  // Every sound counts: a quiet learner is still heard.
  microphone_.setSilenceLevel(0);
  microphone_.addSampleHandler(sampleHandler());
  // Whether the microphone opened shows only after the handler is added, so a failure has to take
  // it off again.
  if (!microphone_.capturing()) {
    microphone_.removeSampleHandler(sampleHandler());
    return false;
  }
  recording_ = true;
  return true;
}

void SpeakingTries::takeSamples(const std::vector<float>& samples) {
  if (!recording_) return;
  // Cannot wrap below zero, because no insertion goes past longest_.
  size_t room = longest_ - running_.samples.size();
  running_.samples.insert(running_.samples.end(), samples.begin(),
                          samples.begin() + long(std::min(room, samples.size())));
  if (running_.samples.size() >= longest_) finish();
}

void SpeakingTries::finish() {
  if (!recording_) return;
  stopRecording();
  // Leaves running_ empty, so the next recording shares nothing with the try being marked.
  LineTry tried = std::exchange(running_, {});
  if (!jobs_) {
    tried.marks = recogniser_->marksOf(tried);
    keep(line_, std::move(tried));
    return;
  }
  // The job owns the try and shares the recogniser: it may outlive these tries. What stops the
  // recogniser leaves the words unclear, and says why, as a model that cannot be loaded does.
  struct OnTheJob {
    LineTry tried;
    std::string failure;
  };
  auto job = std::make_shared<OnTheJob>(OnTheJob{std::move(tried), {}});
  marking_ = jobs_->start(
      [recogniser = recogniser_, job] {
        try {
          job->tried.marks = recogniser->marksOf(job->tried);
        } catch (const std::exception& e) {
          // Replaces whatever marks there were, keeping one per word.
          job->tried.marks.assign(job->tried.words.size(), {});
          job->failure = e.what();
        }
      },
      [this, line = line_, job] {
        keep(line, std::move(job->tried));
        // Must follow keep(), which overwrites alignerError_ with the load error. The listener
        // comes last and so sees both the try and its error.
        if (!job->failure.empty()) alignerError_ = job->failure;
        if (onMarked_) onMarked_(line);
      });
}

void SpeakingTries::keep(int line, LineTry tried) {
  alignerError_ = recogniser_->loadError();
  lastTries_[line] = std::move(tried);
}

void SpeakingTries::stopRecording() {
  if (!recording_) return;
  microphone_.removeSampleHandler(sampleHandler());
  recording_ = false;
}

void SpeakingTries::drop() {
  marking_.letGo();
  stopRecording();
  running_ = {};
}

const LineTry* SpeakingTries::lastTry(int line) const {
  auto found = lastTries_.find(line);
  return found == lastTries_.end() ? nullptr : &found->second;
}

}  // namespace speaking
