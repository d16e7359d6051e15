/*
 * Stands in for the devices by bookkeeping alone: calls from the logic become event lines, queued
 * samples or counters that move only with the ticks. beforeTick hands on what is due, and
 * afterTick then uses up one tick's worth of sound and speech. An end reached in afterTick is
 * therefore told to its handlers in the next beforeTick, so the two must alternate. Handlers run
 * on a copy of their list, so one that adds or removes handlers does not disturb the loop calling
 * it.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "timeline/frame_rate.h"
#include "timeline/stage.h"

namespace platform::headless {

namespace {
using timeline::addByKey;
using timeline::removeByKey;
constexpr long long kOutputRate = 44'100;
constexpr long long kTicksPerSecond = timeline::kFramesPerSecond;
}  // namespace

void HeadlessMicrophone::requestPermission() {
  owner_.record("permission-request");
}

void HeadlessMicrophone::addSampleHandler(SampleHandler handler) {
  // Read before the handler goes in: afterwards listening() would be true and the opening would go
  // unrecorded.
  bool wasListening = listening();
  addByKey(handlers_, std::move(handler));
  if (!wasListening && available_) owner_.record("mic open");
}

void HeadlessMicrophone::removeSampleHandler(const SampleHandler& handler) {
  if (removeByKey(handlers_, handler) && handlers_.empty() && available_)
    owner_.record("mic closed");
}

void HeadlessMicrophone::deliver(const std::vector<float>& samples) {
  if (!available_) return;
  auto list = handlers_;
  for (const auto& h : list)
    timeline::Stage::guarded([&] { h(samples); });
}

void HeadlessChannel::addCompleteHandler(CompleteHandler handler) {
  addByKey(completeHandlers_, std::move(handler));
}

void HeadlessChannel::removeCompleteHandler(const CompleteHandler& handler) {
  removeByKey(completeHandlers_, handler);
}

void HeadlessDynamicSound::addSampleDataHandler(SampleDataHandler handler) {
  addByKey(handlers_, std::move(handler));
}

void HeadlessDynamicSound::removeSampleDataHandler(const SampleDataHandler& handler) {
  removeByKey(handlers_, handler);
}

SoundChannel& HeadlessDynamicSound::play() {
  channels_.push_back(std::make_unique<HeadlessChannel>());
  return *channels_.back();
}

void HeadlessDynamicSound::beforeTick() {
  for (auto& ch : channels_) {
    if (!ch->playing()) continue;
    // The difference of two rounded-down totals, so rounding errors never add up: at 24 ticks a
    // second, say, the shares would alternate between 1837 and 1838, making exactly 3675 frames
    // every two ticks.
    long long due = (ch->ticks_ + 1) * kOutputRate / kTicksPerSecond -
                    ch->ticks_ * kOutputRate / kTicksPerSecond;
    // One answer may hold fewer frames than the tick needs, so requests repeat until enough is
    // buffered, the data ends or a handler stops the channel.
    while (!ch->ended_ && !ch->stopped_ && static_cast<long long>(ch->buffered_.size()) < due) {
      std::vector<float> data;
      SampleDataRequest request{data};
      auto list = handlers_;
      for (const auto& h : list)
        timeline::Stage::guarded([&] { h(request); });
      // Less than one left-right pair marks the end; frames already buffered still play out.
      if (data.size() < 2) {
        ch->ended_ = true;
        break;
      }
      for (size_t i = 0; i + 1 < data.size(); i += 2)
        ch->buffered_.push_back(data[i]);
    }
    // Waits for the buffer to run dry; completed_ is set before the handlers run, so the end is
    // told once.
    if (ch->ended_ && ch->buffered_.empty() && !ch->stopped_ && !ch->completed_) {
      ch->completed_ = true;
      auto list = ch->completeHandlers_;
      for (const auto& h : list)
        timeline::Stage::guarded([&] { h(); });
    }
  }
}

void HeadlessDynamicSound::consumeTick() {
  for (auto& ch : channels_) {
    if (!ch->playing()) continue;
    // The same share beforeTick filled for, so it must be worked out before ticks_ moves on.
    long long due = (ch->ticks_ + 1) * kOutputRate / kTicksPerSecond -
                    ch->ticks_ * kOutputRate / kTicksPerSecond;
    ++ch->ticks_;
    long long n = std::min<long long>(due, static_cast<long long>(ch->buffered_.size()));
    for (long long i = 0; i < n; ++i) {
      ch->last_ = ch->buffered_.front();
      ch->buffered_.pop_front();
    }
    ch->played_ += n;
  }
}

void HeadlessSlowedSpeech::speak(const timeline::Clip& clip, int firstFrame, int endFrame,
                                 double speed) {
  clipPath_ = clip.path();
  label_ = std::string(clip.def().labelOfFrame(firstFrame));
  speed_ = speed;
  muted_ = clip.soundMuted();
  // Ten frames at speed 0.75 take 13.33 ticks, rounded up to 14. An empty stretch or a speed not
  // above zero gives 0, and consumeTick then signals no end.
  ticksLeft_ = endFrame > firstFrame && speed > 0
                   ? static_cast<long long>(std::ceil((endFrame - firstFrame) / speed))
                   : 0;
  endHeard_ = false;
}

void HeadlessSlowedSpeech::addCompleteHandler(CompleteHandler handler) {
  timeline::addByKey(completeHandlers_, std::move(handler));
}

std::string HeadlessSlowedSpeech::describe() const {
  std::ostringstream out;
  out << clipPath_ << " section=" << (label_.empty() ? "-" : label_) << " speed=" << speed_
      << (muted_ ? " muted" : "");
  return out.str();
}

void HeadlessSlowedSpeech::beforeTick() {
  if (!endHeard_) return;
  endHeard_ = false;
  auto list = completeHandlers_;
  for (const auto& h : list)
    timeline::Stage::guarded([&] { h(); });
}

void HeadlessSlowedSpeech::consumeTick() {
  // Only the step from 1 to 0 marks the end, so a voice that is silent or was silenced reports
  // nothing.
  if (ticksLeft_ > 0 && --ticksLeft_ == 0) endHeard_ = true;
}

HeadlessPlatform::HeadlessPlatform() : microphone_(*this) {}
HeadlessPlatform::~HeadlessPlatform() = default;

DynamicSound& HeadlessPlatform::newDynamicSound() {
  // Held by pointer, so references handed out earlier stay valid when the list grows.
  sounds_.push_back(std::make_unique<HeadlessDynamicSound>());
  return *sounds_.back();
}

bool HeadlessPlatform::anyDynamicSoundPlaying() const {
  for (const auto& sound : sounds_) {
    if (sound->anyChannelPlaying()) return true;
  }
  return false;
}

HeadlessDynamicSound* HeadlessPlatform::latestDynamicSound() const {
  return sounds_.empty() ? nullptr : sounds_.back().get();
}

std::vector<std::string> HeadlessPlatform::takeEvents() {
  std::vector<std::string> out;
  out.swap(events_);
  return out;
}

void HeadlessPlatform::queueMicrophone(std::vector<float> samples) {
  micQueue_.push_back(std::move(samples));
}

std::size_t HeadlessPlatform::microphoneSamplesQueued() const {
  std::size_t n = 0;
  for (const auto& block : micQueue_)
    n += block.size();
  return n;
}

void HeadlessPlatform::beforeTick() {
  jobs_.finishAll();
  // The queue is emptied before delivery, so samples a handler queues wait for the next tick.
  auto queue = std::move(micQueue_);
  micQueue_.clear();
  for (const auto& block : queue)
    microphone_.deliver(block);
  for (auto& s : sounds_)
    s->beforeTick();
  slowed_.beforeTick();
}

void HeadlessPlatform::afterTick() {
  for (auto& s : sounds_)
    s->consumeTick();
  slowed_.consumeTick();
}

}  // namespace platform::headless
