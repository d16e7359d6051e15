/*
 * Joins sound, microphone, saved state and background jobs behind one platform object.
 * beforeTick() is the regular pass: finished jobs are delivered first, then captured and generated
 * sound is served, and last the two state writers get their chance to save. quiet() tells whether
 * such work is still under way, and keepStateOnLeaving() has both states written when the stage is
 * deactivated.
 */
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace platform::sdl {

namespace {
// Runs that keep nothing (--no-state).
class NoState final : public StateStore {
 public:
  std::optional<std::string> read() override { return std::nullopt; }
  void write(const std::string&) override {}
};
}  // namespace

// A null store is replaced by NoState, so both writers are given a real object and need no null
// case.
SdlPlatform::SdlPlatform(std::filesystem::path contentFolder, double framesPerSecond,
                         std::unique_ptr<StateStore> state, std::unique_ptr<StateStore> review)
    : streams_(output_, contentFolder, framesPerSecond),
      microphone_(output_.subsystemUp()),
      slowed_(output_, contentFolder, framesPerSecond),
      state_(state ? std::move(state) : std::make_unique<NoState>()),
      review_(review ? std::move(review) : std::make_unique<NoState>()) {}

std::int64_t SdlPlatform::now() const {
  // The cast drops the fraction: 1.9 seconds after the epoch gives 1.
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::attachWindow(SDL_Window* window, bool windowed) {
  window_ = window;
  windowed_ = windowed;
}

void SdlPlatform::setInteractiveFullScreen() {
  if (!window_ || windowed_) return;
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "english-course: SDL_SetWindowFullscreen failed: %s\n", SDL_GetError());
  }
}

void SdlPlatform::keepAwake() {
  SDL_DisableScreenSaver();
}

void SdlPlatform::openUrl(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) {
    std::fprintf(stderr, "english-course: SDL_OpenURL(%s) failed: %s\n", address.c_str(),
                 SDL_GetError());
  }
}

void SdlPlatform::debugLog(const std::string& line) {
  std::fprintf(stderr, "english-course: %s\n", line.c_str());
}

void SdlPlatform::setGlobalSound(SoundTransform transform) {
  global_ = transform;
  output_.setVolume(transform.volume, transform.pan);
}

DynamicSound& SdlPlatform::newDynamicSound() {
  // The list owns each sound through a pointer, so the returned reference stays valid when the
  // list grows.
  sounds_.push_back(std::make_unique<SdlDynamicSound>(output_));
  return *sounds_.back();
}

void SdlPlatform::beforeTick() {
  jobs_.deliverFinished();
  output_.pump();
  microphone_.deliver();
  // By index, since a handler run in serve() may call newDynamicSound(), and growing the list
  // would invalidate iterators.
  for (std::size_t i = 0; i < sounds_.size(); ++i)
    sounds_[i]->serve();
  slowed_.serve();
  output_.settle();
#if defined(__EMSCRIPTEN__)
  // A page is closed or reloaded without a pass of its own to write in, and its storage is
  // memory the browser saves by itself: the place goes there on the tick after it changed.
  state_.writeNow();
  review_.writeNow();
#else
  state_.writeIfDue(StateWriter::Clock::now());
  review_.writeIfDue(StateWriter::Clock::now());
#endif
}

namespace {
// Writes at once instead of asking whether a write is due, as beforeTick() may do; the int is not
// used.
void writeTheKeptState(StateWriter& state, int) {
  state.writeNow();
}
}  // namespace

void SdlPlatform::keepStateOnLeaving(timeline::Stage& stage) {
  stage.onDeactivate(timeline::LifecycleHandler(&writeTheKeptState, state_));
  stage.onDeactivate(timeline::LifecycleHandler(&writeTheKeptState, review_));
}

void SdlPlatform::followStage(const timeline::Stage& stage) {
  streams_.follow(stage);
  output_.settle();
}

bool SdlPlatform::quiet() const {
  // One busy part is enough for false: a state write still pending gives false even when no sound
  // is playing.
  if (output_.pendingFrames() > 0 || microphone_.capturing() || slowed_.speaking() ||
      state_.pending() || review_.pending() || !jobs_.idle())
    return false;
  return std::none_of(sounds_.begin(), sounds_.end(),
                      [](const auto& sound) { return sound->sounding(); });
}

}  // namespace platform::sdl
