#include "platform/web/browser_hooks.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/web/clip_on_page.h"
#include "platform/web/microphone_permission.h"

// While Module.courseResting, the learner's input runs the next pass at once: pausing and
// resuming the main loop drops its pending timer, and the pass runs once the event has reached
// SDL's queue (the window sees it first, in its capture phase).
EM_JS(void, course_wake_on_input, (), {
  Module.courseResting = false;
  var wake = function() {
    if (!Module.courseResting) return;
    Module.courseResting = false;
    _emscripten_set_main_loop_timing(0, 0);
    Browser.mainLoop.pause();
    Browser.mainLoop.resume();
  };
  var inputs = [
    'pointerdown', 'pointerup', 'pointermove', 'touchstart', 'touchmove', 'touchend', 'keydown',
    'keyup', 'wheel', 'resize', 'input', 'compositionend'
  ];
  inputs.forEach(function(type) { window.addEventListener(type, wake, true); });
});

EM_JS(void, course_set_resting, (int resting), { Module.courseResting = resting != 0; });

namespace platform::web {

namespace {

const timeline::Stage* exposed = nullptr;
ClipLine showLine = nullptr;
ClipLine textLine = nullptr;
const SlowedSpeech* exposedSlowed = nullptr;

// The page's audio callback runs on the page's own thread, so plain counters serve.
struct AudioSeen {
  unsigned long long blocks = 0;
  unsigned long long loudBlocks = 0;  // blocks whose peak is above the floor
  float peak = 0;                     // the loudest sample since the last read
};
AudioSeen audioSeen;       // what the output played
AudioSeen microphoneSeen;  // what the microphone captured

// Below this a block counts as silence (about -80 dBFS).
constexpr float kSilenceFloor = 1e-4f;

void note(AudioSeen& seen, const float* samples, std::size_t count) {
  float peak = 0;
  for (std::size_t i = 0; i < count; ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  ++seen.blocks;
  if (peak > kSilenceFloor) ++seen.loudBlocks;
  seen.peak = std::max(seen.peak, peak);
}

// "blocks=N loud=N peak=P"; the peak starts again from here.
std::string report(AudioSeen& seen) {
  std::string line = "blocks=" + std::to_string(seen.blocks) +
                     " loud=" + std::to_string(seen.loudBlocks) +
                     " peak=" + std::to_string(seen.peak);
  seen.peak = 0;
  return line;
}

// What `say` prints of the clip at `path` on the exposed stage; the text lives until the next
// call.
const char* describe(const char* path, ClipLine say) {
  static std::string line;
  line = exposed && say ? say(*exposed, path ? path : "") : "";
  return line.c_str();
}

}  // namespace

void exposeStage(const timeline::Stage& stage) {
  exposed = &stage;
}

const timeline::Stage* exposedStage() {
  return exposed;
}

void exposeClipLines(ClipLine show, ClipLine text) {
  showLine = show;
  textLine = text;
}

void exposeSlowedSpeech(const SlowedSpeech& slowed) {
  exposedSlowed = &slowed;
}

void noteAudioBlock(const float* samples, std::size_t count) {
  note(audioSeen, samples, count);
}

void noteMicrophoneBlock(const float* samples, std::size_t count) {
  note(microphoneSeen, samples, count);
}

std::string arrangementShown;

void exposeArrangement(const std::string& name) {
  arrangementShown = name;
}

void wakeOnInput() {
  course_wake_on_input();
}

void setResting(bool resting) {
  course_set_resting(resting ? 1 : 0);
}

void showEndPage(int exitCode) {
  // The page defines courseEnded; the run's objects stay as they are, since the page is gone.
  EM_ASM(
      {
        if (Module.courseEnded) Module.courseEnded($0);
      },
      exitCode);
}

}  // namespace platform::web

// The page calls these through ccall; the strings live until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* course_show(const char* path) {
  return platform::web::describe(path, platform::web::showLine);
}

EMSCRIPTEN_KEEPALIVE const char* course_text(const char* path) {
  return platform::web::describe(path, platform::web::textLine);
}

EMSCRIPTEN_KEEPALIVE const char* course_focus() {
  const timeline::Clip* focused =
      platform::web::exposed ? platform::web::exposed->focusedControl() : nullptr;
  static std::string line;
  line = focused ? "focus " + focused->path() : "focus none";
  return line.c_str();
}

// "x y w h": where the clip at `path` shows on the page, in CSS pixels; "" when it does not.
EMSCRIPTEN_KEEPALIVE const char* course_where(const char* path) {
  static std::string line;
  line.clear();
  const timeline::Clip* clip =
      platform::web::exposed && path ? platform::web::exposed->find(path) : nullptr;
  if (clip && platform::web::exposed->shownOnScreen(*clip)) {
    const platform::web::PageRect r = platform::web::onPage(platform::web::exposed->bounds(*clip));
    line = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
           std::to_string(r.h);
  }
  return line.c_str();
}

// The name of the arrangement on the stage.
EMSCRIPTEN_KEEPALIVE const char* course_arrangement() {
  return platform::web::arrangementShown.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* course_slowed() {
  const auto* slowed = platform::web::exposedSlowed;
  return slowed && slowed->speaking() ? "speaking=1" : "speaking=0";
}

EMSCRIPTEN_KEEPALIVE const char* course_audio() {
  static std::string line;
  line = platform::web::report(platform::web::audioSeen);
  return line.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* course_microphone() {
  static std::string line;
  const char* names[] = {"granted", "denied", "unknown"};  // in the order of PermissionStatus
  line = std::string("permission=") +
         names[static_cast<int>(platform::web::microphonePermission())] + " " +
         platform::web::report(platform::web::microphoneSeen);
  return line.c_str();
}
}
