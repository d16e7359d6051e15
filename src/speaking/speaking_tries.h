#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "speaking/spoken_words.h"
#include "speaking/word_aligner.h"

namespace speaking {

// A learner's try at saying a line, and what came through of it.
struct LineTry {
  int rate = 0;                // samples per second
  std::vector<float> samples;  // mono, as the microphone gave them
  std::vector<SpokenWord> words;
  std::vector<WordMark> marks;  // one per word; positions at the recogniser's rate
};

// The tries of the "Say it" practice: one recording at a time, with the microphone open only
// while it records, and the last finished try of each line kept for the run, in memory alone.
// Given background jobs, a finished try's words are found on a job of their own, so that the
// ticks go on meanwhile; without, at once.
class SpeakingTries {
 public:
  static constexpr int kMicrophoneKiloHertz = 44;  // 44,100 samples per second
  static constexpr int kMicrophoneRate = 44100;
  // A try may run this much longer than the model line.
  static constexpr double kExtraSeconds = 2;

  // `modelFolder` is the recogniser's, loaded at the first try that needs it.
  SpeakingTries(platform::Microphone& microphone, std::string modelFolder,
                platform::BackgroundJobs* jobs = nullptr);
  ~SpeakingTries();
  SpeakingTries(const SpeakingTries&) = delete;
  SpeakingTries& operator=(const SpeakingTries&) = delete;

  // Opens the microphone for a try at `line`, whose text is `text` and whose model lasts
  // `lineSeconds`, for that and `extraSeconds` more; a try already running is dropped first (one
  // whose words are being found goes on).
  // False, with the microphone closed, when none can be had or it does not open.
  bool start(int line, const std::string& text, double lineSeconds,
             double extraSeconds = kExtraSeconds);
  // Ends the running try (the second tap, or its time is up): the microphone is released and
  // the try's words are marked and kept as the line's last try, at once or, with background
  // jobs, once they are found (then `onMarked` is told).
  void finish();
  // The learner moved on: a running try is dropped and the microphone released, and a try whose
  // words are still being found is forgotten.
  void drop();
  // What runs on the app thread, with the line, each time a try found on a job is kept.
  void onMarked(std::function<void(int line)> then) { onMarked_ = std::move(then); }

  bool recording() const { return recording_; }
  // A finished try's words are being found; lastTry() gives the line's try before it until then.
  bool marking() const { return marking_.pending(); }
  int lineRecorded() const { return line_; }
  // The last finished try of `line`, or null.
  const LineTry* lastTry(int line) const;
  // Why the words of the last try could not be checked ("" when they could).
  const std::string& alignerError() const { return alignerError_; }

  // The microphone's delivery, as registered.
  platform::Microphone::SampleHandler sampleHandler();
  void takeSamples(const std::vector<float>& samples);

 private:
  // The recogniser, loaded once and used by one try at a time: shared with a job, which may
  // still be at work on a forgotten try when the tries themselves are gone.
  struct Recogniser;
  void stopRecording();
  void keep(int line, LineTry tried);

  platform::Microphone& microphone_;
  std::shared_ptr<Recogniser> recogniser_;
  platform::BackgroundJobs* jobs_;
  platform::BackgroundJobs::Pending marking_;
  std::function<void(int)> onMarked_;
  std::string alignerError_;
  bool recording_ = false;
  int line_ = 0;
  size_t longest_ = 0;  // samples the running try may take
  LineTry running_;
  std::map<int, LineTry> lastTries_;
};

}  // namespace speaking
