/*
 * Puts pixels from the app's memory straight on the page's canvas and remembers when the canvas
 * has lost them. The listeners raise a flag in Module on each resize, and takeCanvasEmptied reads
 * and clears it, installing the listeners on its first call. The flag starts raised, so that first
 * call returns true.
 */
#include "platform/web/canvas_picture.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// SDL follows the page's size through the window's resize event; a change of devicePixelRatio
// alone (a zoom, the window moved to another screen) sends none, so one is sent for it.
EM_JS(void, course_watch_canvas, (), {
  Module.courseCanvasEmptied = true;
  window.addEventListener(
      'resize', function() { Module.courseCanvasEmptied = true; });
  var watchRatio = function() {
    var ratio = window.devicePixelRatio || 1;
    // The query matches this one ratio only, so after a change it is dropped and a new one is made
    // for the new ratio.
    var query = window.matchMedia('(resolution: ' + ratio + 'dppx)');
    var changed = function() {
      query.removeEventListener('change', changed);
      window.dispatchEvent(new Event('resize'));
      watchRatio();
    };
    query.addEventListener('change', changed);
  };
  watchRatio();
});

EM_JS(int, course_take_canvas_emptied, (), {
  var emptied = Module.courseCanvasEmptied;
  Module.courseCanvasEmptied = false;
  return emptied ? 1 : 0;
});

// The 2D context is kept between calls and fetched again if Module.canvas becomes another element.
// The slice copies the pixels out of the heap before the ImageData takes them.
EM_JS(void, course_put_on_canvas, (const void* rgba, int x, int y, int width, int height), {
  var canvas = Module.canvas;
  if (!Module.coursePicture || Module.coursePicture.canvas != canvas)
    Module.coursePicture = canvas.getContext('2d', {alpha : false});
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
  Module.coursePicture.putImageData(new ImageData(bytes, width, height), x, y);
});

namespace platform::web {

namespace {
bool watching = false;
}  // namespace

void canvasPixelSize(int& width, int& height) {
  if (emscripten_get_canvas_element_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
    width = height = 0;
}

void putOnCanvas(const std::uint8_t* rgba, int x, int y, int width, int height) {
  // ImageData throws on a side of zero, so an empty rectangle stops here.
  if (width > 0 && height > 0) course_put_on_canvas(rgba, x, y, width, height);
}

bool takeCanvasEmptied() {
  if (!watching) {
    watching = true;
    course_watch_canvas();
  }
  return course_take_canvas_emptied() != 0;
}

}  // namespace platform::web
