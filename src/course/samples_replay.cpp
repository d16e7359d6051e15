/*
 * Plays a buffer of samples by answering the output's requests for data. play registers both
 * handlers, answer hands out samples_ from handedOut_ onwards, and heard ends the playback and
 * then runs the caller's callback.
 */
#include "course/samples_replay.h"

#include <utility>

#include "course/shared_steps.h"

namespace course {

namespace {

void answerRequest(SamplesReplay& replay, platform::SampleDataRequest& request, int) {
  replay.answer(request);
}

void reportTheEnd(SamplesReplay& replay, int) {
  replay.heard();
}

}  // namespace

SamplesReplay::SamplesReplay(Course& course, std::string where)
    : course_(course), where_(std::move(where)) {}

SamplesReplay::~SamplesReplay() {
  stop();
}

platform::DynamicSound::SampleDataHandler SamplesReplay::requestHandler() {
  return runOnTheStage(course_.stage,
                       platform::DynamicSound::SampleDataHandler(&answerRequest, *this), where_);
}

platform::SoundChannel::CompleteHandler SamplesReplay::endHandler() {
  return runOnTheStage(course_.stage, platform::SoundChannel::CompleteHandler(&reportTheEnd, *this),
                       "the end of " + where_);
}

void SamplesReplay::play(std::vector<float> samples, std::function<void()> whenHeard) {
  // The old playback gives up its handlers and callback before the buffer and position are
  // replaced.
  stop();
  if (!sound_) sound_ = &course_.platform.newDynamicSound();
  samples_ = std::move(samples);
  handedOut_ = 0;
  whenHeard_ = std::move(whenHeard);
  sound_->addSampleDataHandler(requestHandler());
  channel_ = &sound_->play();
  channel_->addCompleteHandler(endHandler());
}

void SamplesReplay::stop() {
  if (sound_) sound_->removeSampleDataHandler(requestHandler());
  if (!channel_) return;
  channel_->stop();
  channel_->removeCompleteHandler(endHandler());
  channel_ = nullptr;
  whenHeard_ = nullptr;
}

// Once the samples are spent the answer is empty, and the output reports the end after playing
// what it was given.
void SamplesReplay::answer(platform::SampleDataRequest& request) {
  // Counts frames, not floats: 20,000 samples go out as 8192, 8192 and 3616 frames, each frame two
  // floats, and the next answer adds nothing.
  for (int frames = 0; frames < kFramesPerRequest && handedOut_ < samples_.size(); ++frames) {
    const float sample = samples_[handedOut_++];
    request.data.push_back(sample);
    request.data.push_back(sample);
  }
}

void SamplesReplay::heard() {
  // Taken out first because stop clears whenHeard_, and run last so that a callback that starts
  // another playback does not have it stopped here.
  std::function<void()> then = std::move(whenHeard_);
  stop();
  if (then) then();
}

}  // namespace course
