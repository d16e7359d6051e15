#include "platform/web/page_sound_output.h"

#include <emscripten/emscripten.h>

// The output's state lives in Module.SDL2.audio: SDL closes the shared context once it sees
// neither an output nor a microphone of its own, so the page's output stands where SDL's would,
// and the context stays open when the recorder closes the microphone. `end` is the context frame
// at which the sound given so far runs out; `blocks` and `frames` count what was scheduled.
EM_JS(int, course_sound_output_open, (int rate), {
  var sdl = Module.SDL2 = Module.SDL2 || {};
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  if (!sdl.audioContext) {
    try {
      sdl.audioContext = new Context({sampleRate : rate, latencyHint : 'playback'});
    } catch (e) {
      return 0;
    }
  }
  if (sdl.audioContext.sampleRate != rate) return 0;
  sdl.audio = {end : 0, blocks : 0, frames : 0};
  return 1;
});

// A block starts no sooner than the frames the context may be rendering already (its device's
// buffer, and a render quantum), so that none is started late over the one before it.
EM_JS(int, course_sound_output_due, (int ahead), {
  var sdl = Module.SDL2;
  var output = sdl && sdl.audio;
  var context = sdl && sdl.audioContext;
  if (!output || !context || context.state != 'running') return 0;
  var now = Math.round(context.currentTime * context.sampleRate);
  var soonest = now + Math.ceil((context.baseLatency || 0) * context.sampleRate) + 128;
  if (output.end < soonest) output.end = soonest;  // after a silence
  return Math.max(0, soonest + ahead - output.end);
});

EM_JS(int, course_sound_output_held, (), {
  var sdl = Module.SDL2;
  var output = sdl && sdl.audio;
  var context = sdl && sdl.audioContext;
  if (!output || !context) return 0;
  return Math.max(0, output.end - Math.round(context.currentTime * context.sampleRate));
});

EM_JS(void, course_sound_output_play, (const float* planar, int frames), {
  var sdl = Module.SDL2;
  var output = sdl.audio;
  var context = sdl.audioContext;
  var rate = context.sampleRate;
  var buffer = context.createBuffer(2, frames, rate);
  var at = planar >> 2;
  buffer.copyToChannel(HEAPF32.subarray(at, at + frames), 0);
  buffer.copyToChannel(HEAPF32.subarray(at + frames, at + 2 * frames), 1);
  var source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  // On the frame itself: a start between two frames would be interpolated.
  var when = output.end / rate;
  while (when * rate > output.end)
    when -= Number.EPSILON * when;
  source.start(when);
  output.end += frames;
  output.blocks += 1;
  output.frames += frames;
});

namespace platform::web {

bool PageSoundOutput::open(int rate) {
  return course_sound_output_open(rate) != 0;
}

std::size_t PageSoundOutput::framesDue(std::size_t ahead) const {
  return static_cast<std::size_t>(course_sound_output_due(static_cast<int>(ahead)));
}

std::size_t PageSoundOutput::framesHeld() const {
  return static_cast<std::size_t>(course_sound_output_held());
}

void PageSoundOutput::play(const float* planar, std::size_t frames) {
  course_sound_output_play(planar, static_cast<int>(frames));
}

}  // namespace platform::web
