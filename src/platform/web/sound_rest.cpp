#include "platform/web/sound_rest.h"

#include <emscripten/emscripten.h>

// A microphone open on the same context keeps it running: its samples come through it.
EM_JS(void, course_rest_sound, (), {
  var sdl = Module.SDL2;
  var context = sdl && sdl.audioContext;
  if (!context || context.state != 'running' || sdl.capture) return;
  context.suspend().catch(function(){});
});

// Before the learner's first gesture the browser refuses, and the page's gesture handler
// resumes it instead.
EM_JS(void, course_wake_sound, (), {
  var sdl = Module.SDL2;
  var context = sdl && sdl.audioContext;
  if (context && context.state == 'suspended') context.resume().catch(function(){});
});

namespace platform::web {

void restSound() {
  course_rest_sound();
}

void wakeSound() {
  course_wake_sound();
}

}  // namespace platform::web
