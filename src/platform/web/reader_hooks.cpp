/*
 * Carries changes from the app to the page's reader layer, and presses and slider values back to
 * the stage. Outward, tellReader asks the registered function for text and passes it on; inward,
 * the exported functions look a control up by path, act on it and wake the loop.
 */
#include "platform/web/reader_hooks.h"

#include <emscripten/emscripten.h>

#include "platform/web/browser_hooks.h"

// A press from the layer arrives between passes, perhaps while the loop rests: the next pass
// runs at once, as for any input.
EM_JS(void, course_reader_wake, (), {
  if (!Module.courseResting) return;
  Module.courseResting = false;
  _emscripten_set_main_loop_timing(0, 0);
  Browser.mainLoop.pause();
  Browser.mainLoop.resume();
});

EM_JS(void, course_reader_tell, (const char* changes), {
  if (Module.courseReader) Module.courseReader(UTF8ToString(changes));
});

namespace platform::web {

namespace {

ReaderChanges readerChanges = nullptr;

// Null for a null path, no exposed stage, an unknown path or a clip not shown on screen, so a late
// press on a control that has since gone does nothing.
timeline::Clip* shownControl(const char* path) {
  const timeline::Stage* stage = exposedStage();
  timeline::Clip* clip = stage && path ? stage->find(path) : nullptr;
  return clip && stage->shownOnScreen(*clip) ? clip : nullptr;
}

}  // namespace

void exposeReaderChanges(ReaderChanges changes) {
  readerChanges = changes;
}

void tellReader() {
  if (!readerChanges) return;
  const std::string changes = readerChanges();
  // An empty text means nothing changed, and the page is not called.
  if (!changes.empty()) course_reader_tell(changes.c_str());
}

}  // namespace platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void course_reader_press(const char* path) {
  if (timeline::Clip* clip = platform::web::shownControl(path)) {
    clip->stage().click(*clip);
    course_reader_wake();
  }
}

EMSCRIPTEN_KEEPALIVE void course_reader_slide(const char* path, double value) {
  timeline::Clip* clip = platform::web::shownControl(path);
  // A path that leads to a clip other than a slider is ignored.
  if (clip && clip->isSlider()) {
    clip->dragThumb(value);
    course_reader_wake();
  }
}
}
