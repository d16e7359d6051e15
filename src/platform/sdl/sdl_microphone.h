#pragma once

#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// The default capture device, mono float. It is open only while a handler listens (so the
// microphone is live only while a recording runs); what it captured is handed to the handlers
// between ticks on the app thread.
class SdlMicrophone final : public Microphone {
 public:
  // `audioUp`: the audio subsystem is running; without it there is no microphone.
  explicit SdlMicrophone(bool audioUp);

  bool available() const override { return available_; }
  PermissionStatus permissionStatus() const override;
  void requestPermission() override;
  void setSilenceLevel(double level) override { silenceLevel_ = level; }
  void setGain(double gain) override { gain_ = gain; }
  void setRate(int kiloHertz) override;
  void addSampleHandler(SampleHandler handler) override;
  void removeSampleHandler(const SampleHandler& handler) override;

  bool capturing() const override { return static_cast<bool>(device_); }
  // Between ticks: what was captured since the last call goes to every handler.
  void deliver();

 private:
  void openDevice();

  bool available_ = false;
  PermissionStatus permission_ = PermissionStatus::Granted;
  double silenceLevel_ = 0;
  double gain_ = 50;
  int rate_ = 44'100;
  AudioDeviceHandle device_;
  std::vector<SampleHandler> handlers_;
  std::vector<float> block_;
};

}  // namespace platform::sdl
