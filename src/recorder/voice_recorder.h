#pragma once

#include <vector>

#include "course/course.h"
#include "platform/platform.h"
#include "recorder/byte_buffer.h"
#include "recorder/recorder_contract.h"
#include "timeline/events.h"

namespace recorder {

// The recorder state that the panel `Recordd` holds, and its operations. Everything but `ch` is
// made anew each time the panel's open frame is entered.
class VoiceRecorder {
 public:
  // Frames of the playback sound handed out per sample-data request, at most.
  static constexpr int kFramesPerRequest = 8192;

  explicit VoiceRecorder(course::Course& course) : course_(course) {}

  // The open frame's making anew: both buffers and the playback sound, the default microphone
  // (none when it cannot be had or may not be used), both flags false.
  void makeAnew();

  void init();
  void startRecord();
  void stopRecord();
  void micSampleDataHandler(const std::vector<float>& samples);
  void playSound();
  void stopSound();
  void playbackSampleHandler(platform::SampleDataRequest& request);
  void onSC();
  void showPlayUI();
  void hidePlayUI();
  void onRecord(const timeline::PointerEvent* click = nullptr);
  void onPlay(const timeline::PointerEvent* click = nullptr);

  // The panel leaves its open frame: a recording still running is dropped with the microphone
  // released, a playback still running is stopped, and both buffers are let go.
  void endWhatRuns();

  // The panel rests closed on frame 1, opens on 2 to 17, stands open on 18 and closes from 19;
  // its controls exist on the opening and closing frames too.
  static constexpr int kFirstOpeningFrame = recorder::kFirstOpeningFrame;
  static constexpr int kOpenFrame = recorder::kOpenFrame;
  static constexpr int kFirstClosingFrame = recorder::kFirstClosingFrame;

  bool hasMicrophone() const { return mic != nullptr; }
  // The panel's line under the title: none with a microphone; while the learner has not yet
  // answered whether it may be used, a request to allow it; otherwise that none can be used.
  void showMicrophoneLine();

  // The handlers as registered, so that withdrawing finds the same key.
  platform::Microphone::SampleHandler micHandler();
  platform::DynamicSound::SampleDataHandler playbackHandler();
  platform::SoundChannel::CompleteHandler completeHandler();

  ByteBuffer soundBytes;  // the recording in progress
  ByteBuffer soundO;      // the last finished recording; its position is the next sample played
  platform::DynamicSound* sound = nullptr;
  platform::SoundChannel* ch = nullptr;  // the platform keeps every sound and its channels
  platform::Microphone* mic = nullptr;
  bool recMode = false;
  bool playMode = false;

 private:
  timeline::Clip& clip(const char* name) const;
  // The record label on frame 1 and the recording message stopped on frame 1.
  void recordControlsAtRest();
  void playControlsAtRest();
  bool closingOrClosed() const;
  // The default microphone, when it can be had and may be used now.
  platform::Microphone* usableMicrophone() const;

  course::Course& course_;
};

}  // namespace recorder
