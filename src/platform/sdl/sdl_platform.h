#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_dynamic_sound.h"
#include "platform/sdl/sdl_microphone.h"
#include "platform/sdl/slowed_voice.h"
#include "platform/sdl/state_writer.h"
#include "platform/sdl/stream_sound_player.h"
#include "timeline/stage.h"

namespace platform::sdl {

// The device for real: sound through one SDL audio device, the microphone, links, the log and
// the window's full-screen state. The loop that owns it calls beforeTick() and followStage()
// between ticks, on the app thread.
class SdlPlatform final : public Platform {
 public:
  // `state`: where the place is kept between runs; none keeps nothing. It is written between
  // ticks, every few seconds at most, and at once on leaving the foreground and at the end.
  // `review`: the learner's reviews, kept in the same way.
  SdlPlatform(std::filesystem::path contentFolder, double framesPerSecond,
              std::unique_ptr<StateStore> state = nullptr,
              std::unique_ptr<StateStore> review = nullptr);
  ~SdlPlatform() override;

  // The window whose full-screen state setInteractiveFullScreen governs; `windowed`: the user
  // asked for a window, which the logic does not override.
  void attachWindow(SDL_Window* window, bool windowed);

  void setInteractiveFullScreen() override;
  void keepAwake() override;
  // The renderer always maps the design to the window from the top-left corner by separate
  // horizontal and vertical factors, so these two only confirm what is done.
  void alignTopLeft() override {}
  void scaleExactFit() override {}
  void backKeyCancelled() override { backCancelled_ = true; }
  void exit(int code) override { exitCode_ = code; }
  void openUrl(const std::string& address) override;
  void debugLog(const std::string& line) override;
  void setGlobalSound(SoundTransform transform) override;
  SoundTransform globalSound() const override { return global_; }
  Microphone& microphone() override { return microphone_; }
  DynamicSound& newDynamicSound() override;
  SlowedSpeech& slowedSpeech() override { return slowed_; }
  StateStore& stateStore() override { return state_; }
  StateStore& reviewStore() override { return review_; }
  std::int64_t now() const override;
  BackgroundJobs& backgroundJobs() override { return jobs_; }

  // What follows each background job that is done, microphone deliveries, then sample-data
  // requests and completion reports, and the kept place when its write is due.
  void beforeTick();
  // The kept place is written whenever the stage is deactivated (the app leaves the
  // foreground), after the logic's own handlers.
  void keepStateOnLeaving(timeline::Stage& stage);
  // Stream voices follow their clips' playheads; after every tick and every input.
  void followStage(const timeline::Stage& stage);
  // Nothing sounds, is queued or is being recorded, no kept place waits for its write and no
  // background job runs: the platform has nothing to do between ticks until the logic starts
  // something.
  bool quiet() const;

  std::optional<int> exitRequested() const { return exitCode_; }
  // Whether backKeyCancelled() was called since the last look.
  bool takeBackCancelled() { return std::exchange(backCancelled_, false); }

  AudioOutput& output() { return output_; }
  SdlMicrophone& sdlMicrophone() { return microphone_; }
  const StreamSoundPlayer& streamSounds() const { return streams_; }

 private:
  AudioOutput output_;
  StreamSoundPlayer streams_;
  SdlMicrophone microphone_;
  SlowedVoice slowed_;
  StateWriter state_;
  StateWriter review_;
  std::vector<std::unique_ptr<SdlDynamicSound>> sounds_;
  SoundTransform global_;
  SDL_Window* window_ = nullptr;
  bool windowed_ = false;
  bool backCancelled_ = false;
  std::optional<int> exitCode_;
  BackgroundJobs jobs_;
};

}  // namespace platform::sdl
