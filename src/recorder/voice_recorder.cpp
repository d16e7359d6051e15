// The voice recorder: one recording at a time, in memory, played back on both channels.
#include "recorder/voice_recorder.h"

#include <string>

#include "course/shared_steps.h"

namespace recorder {

namespace {

using timeline::PointerEvent;

// 44,100 samples a second, the rate at which the playback sound plays its frames, so that a
// recording plays back at its own speed and pitch.
constexpr double kSilenceLevel = 0;  // every level counts as sound: quiet passages go on
constexpr double kGain = 50;
constexpr int kRateKiloHertz = 44;

// The frames of the panel's microphone line.
constexpr int kNoneFrame = 1;
constexpr int kAskToAllowFrame = 2;

void deliverToRecorder(VoiceRecorder& r, const std::vector<float>& samples, int) {
  r.micSampleDataHandler(samples);
}
void answerRequest(VoiceRecorder& r, platform::SampleDataRequest& request, int) {
  r.playbackSampleHandler(request);
}
void playbackComplete(VoiceRecorder& r, int) {
  r.onSC();
}

}  // namespace

timeline::Clip& VoiceRecorder::clip(const char* name) const {
  return course_.stage.at(panelPart(name));
}

void VoiceRecorder::recordControlsAtRest() {
  clip("rec_lab").gotoAndStop(1);
  clip("rec_mesg").gotoAndStop(1);
}

// The play label and message back to frame 1, and the record control and its label back.
void VoiceRecorder::playControlsAtRest() {
  clip("play_lab").gotoAndStop(1);
  clip("play_mesg").gotoAndStop(1);
  clip("rec_btn").setVisible(true);
  clip("rec_lab").setVisible(true);
}

platform::Microphone::SampleHandler VoiceRecorder::micHandler() {
  return course::runOnTheStage(course_.stage,
                               platform::Microphone::SampleHandler(&deliverToRecorder, *this),
                               "the recorder's microphone delivery");
}
platform::DynamicSound::SampleDataHandler VoiceRecorder::playbackHandler() {
  return course::runOnTheStage(course_.stage,
                               platform::DynamicSound::SampleDataHandler(&answerRequest, *this),
                               "the recorder's sample-data request");
}
platform::SoundChannel::CompleteHandler VoiceRecorder::completeHandler() {
  return course::runOnTheStage(course_.stage,
                               platform::SoundChannel::CompleteHandler(&playbackComplete, *this),
                               "the completion of the recorder's playback");
}

void VoiceRecorder::makeAnew() {
  // The controls outlive a pass back through the opening frames, so a recording or playback
  // may have been started during it.
  endWhatRuns();
  soundBytes = ByteBuffer();
  soundO = ByteBuffer();
  sound = &course_.platform.newDynamicSound();
  // The default microphone, unless there is none or the learner has not allowed it (yet).
  mic = usableMicrophone();
  recMode = false;
  playMode = false;
}

platform::Microphone* VoiceRecorder::usableMicrophone() const {
  platform::Microphone& device = course_.platform.microphone();
  return device.available() && device.permissionStatus() == platform::PermissionStatus::Granted
             ? &device
             : nullptr;
}

void VoiceRecorder::showMicrophoneLine() {
  platform::Microphone& device = course_.platform.microphone();
  bool unanswered =
      device.available() && device.permissionStatus() == platform::PermissionStatus::Unknown;
  clip("mic_none").setVisible(!mic);
  clip(kNoMicrophoneReason).gotoAndStop(!mic && unanswered ? kAskToAllowFrame : kNoneFrame);
}

void VoiceRecorder::init() {
  if (!mic) return;
  mic->setSilenceLevel(kSilenceLevel);
  mic->setGain(kGain);
  mic->setRate(kRateKiloHertz);
}

// Without a microphone nothing arrives: the recording stays empty.
void VoiceRecorder::startRecord() {
  if (mic) mic->addSampleHandler(micHandler());
}

void VoiceRecorder::stopRecord() {
  if (mic) mic->removeSampleHandler(micHandler());
  soundBytes.setPosition(0);
  soundO.setLength(0);
  soundO.writeBytes(soundBytes, 0, soundBytes.length());
  soundO.setPosition(0);
  soundBytes.setLength(0);
}

void VoiceRecorder::micSampleDataHandler(const std::vector<float>& samples) {
  soundBytes.writeFloats(samples.data(), samples.size());
}

bool VoiceRecorder::closingOrClosed() const {
  const int frame = course_.stage.at(kPanel).currentFrame();
  return frame < kFirstOpeningFrame || frame >= kFirstClosingFrame;
}

void VoiceRecorder::playSound() {
  sound->addSampleDataHandler(playbackHandler());
  ch = &sound->play();
  ch->addCompleteHandler(completeHandler());
}

void VoiceRecorder::stopSound() {
  if (sound) sound->removeSampleDataHandler(playbackHandler());
  if (!ch) return;
  ch->stop();
  ch->removeCompleteHandler(completeHandler());
}

// Each sample goes out on both channels. Once the buffer is spent the answer is empty, and the
// output reports completion after playing what it was given.
void VoiceRecorder::playbackSampleHandler(platform::SampleDataRequest& request) {
  for (int frames = 0; frames < kFramesPerRequest && soundO.bytesAvailable() >= sizeof(float);
       ++frames) {
    float sample = soundO.readFloat();
    request.data.push_back(sample);
    request.data.push_back(sample);
  }
}

void VoiceRecorder::onSC() {
  course_.platform.debugLog("SOUND_COMPLETE");
  stopSound();
  soundO.setPosition(0);
  playMode = false;
  playControlsAtRest();
}

void VoiceRecorder::showPlayUI() {
  clip("play_btn").setVisible(true);
  clip("play_lab").setVisible(true);
}

void VoiceRecorder::hidePlayUI() {
  clip("play_btn").setVisible(false);
  clip("play_lab").setVisible(false);
}

void VoiceRecorder::onRecord(const PointerEvent*) {
  if (!recMode) {
    // The controls live on through the closing frames: a learner who is leaving the panel is
    // never recorded.
    if (closingOrClosed()) return;
    // The learner may have allowed the microphone since the panel opened (a browser asks while
    // it opens).
    if (!mic) {
      mic = usableMicrophone();
      if (mic) init();
      showMicrophoneLine();
    }
    startRecord();
    if (mic && !mic->capturing()) {
      // The device refused to open: say so now rather than count a recording that hears nothing.
      mic->removeSampleHandler(micHandler());
      mic = nullptr;
      showMicrophoneLine();
      return;
    }
    recMode = true;
    clip("rec_lab").gotoAndStop(2);
    clip("rec_mesg").gotoAndPlay(2);
  } else {
    recMode = false;
    recordControlsAtRest();
    stopRecord();
    showPlayUI();
  }
}

// Stopping leaves the playback buffer's position where the requests brought it, so the next
// playback goes on from there.
void VoiceRecorder::onPlay(const PointerEvent*) {
  if (!playMode) {
    if (closingOrClosed()) return;
    playMode = true;
    clip("play_lab").gotoAndStop(2);
    clip("play_mesg").gotoAndPlay(2);
    clip("rec_btn").setVisible(false);
    clip("rec_lab").setVisible(false);
    playSound();
  } else {
    playMode = false;
    playControlsAtRest();
    stopSound();
  }
}

// The devices first, so that a panel whose controls are missing still lets go of them.
void VoiceRecorder::endWhatRuns() {
  const bool recording = recMode, playing = playMode;
  if (recording && mic) mic->removeSampleHandler(micHandler());
  if (playing) stopSound();
  recMode = false;
  playMode = false;
  soundBytes = ByteBuffer();
  soundO = ByteBuffer();
  if (recording) recordControlsAtRest();
  if (playing) playControlsAtRest();
}

}  // namespace recorder
