#include "platform/web/text_entry.h"

#include <emscripten/emscripten.h>

// The input is transparent (the course draws the field, its text and its caret) and large
// enough a font that no browser zooms the page when it takes the focus. Its keys stay its own,
// so that SDL does not type them a second time, except those that move through the course.
EM_JS(void, course_entry_make, (), {
  if (Module.courseEntry) return;
  var entry = document.createElement('input');
  Module.courseEntry = entry;
  entry.type = 'text';
  entry.id = 'course-entry';
  // Named as the reader names the field it stands over.
  entry.setAttribute('aria-label', 'Your answer');
  entry.autocomplete = 'off';
  entry.spellcheck = false;
  entry.setAttribute('autocapitalize', 'none');
  entry.setAttribute('autocorrect', 'off');
  entry.enterKeyHint = 'done';
  entry.style.cssText = 'position:fixed;display:none;margin:0;padding:0;border:0;outline:none;' +
                        'background:transparent;color:transparent;caret-color:transparent;' +
                        'font-size:16px;box-sizing:border-box;';
  var field = null;  // where the field stands on the page
  var send = function() {
    Module.ccall('course_entry_typed', null, ['string'], [entry.value]);
  };
  entry.addEventListener(
      'input', function(e) {
        if (!e.isComposing) send();
      });
  entry.addEventListener('compositionend', send);
  var own = function(e) {
    if (e.key == 'Tab' || e.key == 'Escape') return;
    e.stopPropagation();
    if (e.type == 'keydown' && e.key == 'Enter' && !e.isComposing) {
      e.preventDefault();
      Module.ccall('course_entry_enter', null, [], []);
    }
  };
  [ 'keydown', 'keypress', 'keyup' ].forEach(function(type) { entry.addEventListener(type, own); });

  // How far the page moves up so that the field stands above the bottom of what shows (the
  // keyboard's top), never so far that it goes above what shows.
  Module.courseEntryShift = function(at, view) {
    var margin = 8, bottom = view.offsetTop + view.height;
    if (at.y + at.h + margin <= bottom) return 0;
    return Math.max(0, Math.min(at.y + at.h + margin - bottom, at.y - view.offsetTop - margin));
  };
  var keepInView = function() {
    var view = window.visualViewport;
    var shift =
        field && view && document.activeElement == entry ? Module.courseEntryShift(field, view) : 0;
    var moved = shift ? 'translateY(' + -shift + 'px)' : "";
    Module.canvas.style.transform = moved;
    entry.style.transform = moved;
  };
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', keepInView);
    window.visualViewport.addEventListener('scroll', keepInView);
  }
  entry.addEventListener('focus', keepInView);
  entry.addEventListener('blur', keepInView);

  Module.courseEntryPlace = function(x, y, w, h, most, text) {
    field = {x : x, y : y, w : w, h : h};
    entry.style.left = x + 'px';
    entry.style.top = y + 'px';
    entry.style.width = w + 'px';
    entry.style.height = h + 'px';
    entry.maxLength = most;
    // The field's own text wins, unless a character is being composed in the input.
    if (entry.value != text && !entry.composing) entry.value = text;
    entry.style.display = 'block';
    keepInView();
  };
  Module.courseEntryHide = function() {
    field = null;
    if (document.activeElement == entry) entry.blur();
    entry.style.display = 'none';
    keepInView();
  };
  entry.addEventListener(
      'compositionstart', function() { entry.composing = true; });
  entry.addEventListener(
      'compositionend', function() { entry.composing = false; });
  (document.getElementById('course') || document.body).appendChild(entry);
});

EM_JS(void, course_entry_place,
      (double x, double y, double w, double h, int most, const char* text),
      { Module.courseEntryPlace(x, y, w, h, most, UTF8ToString(text)); });

EM_JS(void, course_entry_hide, (), {
  if (Module.courseEntryHide) Module.courseEntryHide();
});

namespace platform::web {

namespace {
EntryTyped typedHandler = nullptr;
EntryEntered enteredHandler = nullptr;
}  // namespace

void placeTextEntry(const PageRect& where, int mostChars, const std::string& text) {
  course_entry_make();
  course_entry_place(where.x, where.y, where.w, where.h, mostChars, text.c_str());
}

void hideTextEntry() {
  course_entry_hide();
}

void onTextEntry(EntryTyped typed, EntryEntered entered) {
  typedHandler = typed;
  enteredHandler = entered;
}

}  // namespace platform::web

// The page's input calls these through ccall.
extern "C" {

EMSCRIPTEN_KEEPALIVE void course_entry_typed(const char* holds) {
  if (platform::web::typedHandler) platform::web::typedHandler(holds ? holds : "");
}

EMSCRIPTEN_KEEPALIVE void course_entry_enter() {
  if (platform::web::enteredHandler) platform::web::enteredHandler();
}
}
