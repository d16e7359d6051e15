#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::headless {

class HeadlessPlatform;

class HeadlessMicrophone final : public Microphone {
 public:
  explicit HeadlessMicrophone(HeadlessPlatform& owner) : owner_(owner) {}
  bool available() const override { return available_; }
  PermissionStatus permissionStatus() const override { return permission_; }
  void requestPermission() override;
  void setSilenceLevel(double level) override { silenceLevel_ = level; }
  void setGain(double gain) override { gain_ = gain; }
  void setRate(int kiloHertz) override { rate_ = kiloHertz; }
  void addSampleHandler(SampleHandler handler) override;
  void removeSampleHandler(const SampleHandler& handler) override;
  bool capturing() const override { return listening() && available_; }

  void setAvailable(bool on) { available_ = on; }
  void setPermission(PermissionStatus s) { permission_ = s; }
  bool listening() const { return !handlers_.empty(); }
  // How many take what it hears: each recording of its own registers one.
  std::size_t listeners() const { return handlers_.size(); }
  double gain() const { return gain_; }
  double silenceLevel() const { return silenceLevel_; }
  int rate() const { return rate_; }
  // Hands one block to every handler; nothing happens when none listens.
  void deliver(const std::vector<float>& samples);

 private:
  HeadlessPlatform& owner_;
  bool available_ = true;
  PermissionStatus permission_ = PermissionStatus::Granted;
  double silenceLevel_ = 10, gain_ = 50;
  int rate_ = 8;
  std::vector<SampleHandler> handlers_;
};

class HeadlessChannel final : public SoundChannel {
 public:
  void stop() override { stopped_ = true; }
  void addCompleteHandler(CompleteHandler handler) override;
  void removeCompleteHandler(const CompleteHandler& handler) override;

  bool playing() const { return !stopped_ && !completed_; }
  long long framesPlayed() const { return played_; }
  std::optional<float> lastLeft() const { return last_; }

 private:
  friend class HeadlessDynamicSound;
  bool stopped_ = false;
  bool ended_ = false;  // a request came back empty
  bool completed_ = false;
  long long played_ = 0;
  long long ticks_ = 0;
  std::optional<float> last_;
  std::deque<float> buffered_;  // left values of frames given but not yet played
  std::vector<CompleteHandler> completeHandlers_;
};

class HeadlessDynamicSound final : public DynamicSound {
 public:
  void addSampleDataHandler(SampleDataHandler handler) override;
  void removeSampleDataHandler(const SampleDataHandler& handler) override;
  SoundChannel& play() override;

  HeadlessChannel* latestChannel() const {
    return channels_.empty() ? nullptr : channels_.back().get();
  }
  bool anyChannelPlaying() const {
    for (const auto& channel : channels_) {
      if (channel->playing()) return true;
    }
    return false;
  }
  // Between ticks: requests for the frames the next tick will play, then completion reports.
  void beforeTick();
  // The tick: a tick's share of 44,100 frames a second of each playing channel goes to the output.
  void consumeTick();

 private:
  std::vector<SampleDataHandler> handlers_;
  std::vector<std::unique_ptr<HeadlessChannel>> channels_;
};

// The slowed voice counted in ticks: a stretch of F frames at speed v lasts F / v ticks, rounded
// up; its completion is reported before the tick after the last.
class HeadlessSlowedSpeech final : public SlowedSpeech {
 public:
  void speak(const timeline::Clip& clip, int firstFrame, int endFrame, double speed) override;
  void silence() override {
    ticksLeft_ = 0;
    endHeard_ = false;
  }
  bool speaking() const override { return ticksLeft_ > 0; }
  void addCompleteHandler(CompleteHandler handler) override;

  // "mysound section=s12 speed=0.75" while it speaks: the label where its stretch starts, and
  // " muted" after it while it speaks in silence.
  std::string describe() const;
  void beforeTick();
  void consumeTick();

 private:
  std::string clipPath_;
  std::string label_;
  double speed_ = 1;
  bool muted_ = false;
  long long ticksLeft_ = 0;
  bool endHeard_ = false;
  std::vector<CompleteHandler> completeHandlers_;
};

// Kept state in memory only: the runner never touches the state file. A scenario sets what the
// last run kept and reads what this one keeps.
class HeadlessStateStore final : public StateStore {
 public:
  std::optional<std::string> read() override { return kept_; }
  void write(const std::string& text) override { kept_ = text; }
  void keep(std::string text) { kept_ = std::move(text); }
  const std::optional<std::string>& kept() const { return kept_; }

 private:
  std::optional<std::string> kept_;
};

// Deterministic platform: no window and no audio device; everything the logic asks is recorded
// as an event line and the runner feeds the inputs.
// A Monday at nine in the morning, UTC: where every headless run's clock starts.
inline constexpr std::int64_t kStartOfTheClock = 1767603600;

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  void setInteractiveFullScreen() override { record("fullscreen"); }
  void keepAwake() override { record("keep-awake"); }
  void alignTopLeft() override { record("align top-left"); }
  void scaleExactFit() override { record("scale exact-fit"); }
  void backKeyCancelled() override { record("back cancelled"); }
  void exit(int code) override { record("exit " + std::to_string(code)); }
  void openUrl(const std::string& address) override { record("url " + address); }
  void debugLog(const std::string& line) override { record("log " + line); }
  void setGlobalSound(SoundTransform t) override { global_ = t; }
  SoundTransform globalSound() const override { return global_; }
  Microphone& microphone() override { return microphone_; }
  DynamicSound& newDynamicSound() override;
  SlowedSpeech& slowedSpeech() override { return slowed_; }
  StateStore& stateStore() override { return state_; }
  HeadlessStateStore& headlessStateStore() { return state_; }
  StateStore& reviewStore() override { return review_; }
  HeadlessStateStore& headlessReviewStore() { return review_; }
  BackgroundJobs& backgroundJobs() override { return jobs_; }
  // A clock of its own that only the runner moves, so that a scenario's days come out the same
  // every run.
  std::int64_t now() const override { return clock_; }
  void moveClock(std::int64_t seconds) { clock_ += seconds; }

  HeadlessSlowedSpeech& headlessSlowedSpeech() { return slowed_; }
  HeadlessMicrophone& headlessMicrophone() { return microphone_; }
  // The dynamic sound made last, whose latest channel the `playback` query reports.
  HeadlessDynamicSound* latestDynamicSound() const;
  // A playback of any dynamic sound (the recorder's, a try's, a turn's) is under way.
  bool anyDynamicSoundPlaying() const;

  void record(std::string event) { events_.push_back(std::move(event)); }
  std::vector<std::string> takeEvents();

  // Samples the microphone delivers before the next tick.
  void queueMicrophone(std::vector<float> samples);
  std::size_t microphoneSamplesQueued() const;
  // Everything the platform does between two ticks, in order: what follows each background job
  // (waited for, so that a run comes out the same every time), microphone deliveries, then
  // sample-data requests and completion reports.
  void beforeTick();
  void afterTick();

 private:
  std::vector<std::string> events_;
  SoundTransform global_;
  HeadlessMicrophone microphone_;
  std::vector<std::unique_ptr<HeadlessDynamicSound>> sounds_;
  std::vector<std::vector<float>> micQueue_;
  HeadlessSlowedSpeech slowed_;
  HeadlessStateStore state_;
  HeadlessStateStore review_;
  std::int64_t clock_ = kStartOfTheClock;
  BackgroundJobs jobs_;
};

}  // namespace platform::headless
