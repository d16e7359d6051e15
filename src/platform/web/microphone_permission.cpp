#include "platform/web/microphone_permission.h"

#include <emscripten/emscripten.h>

// The answer lives in Module.courseMicrophone: state 0 unknown, 1 granted, 2 denied; pending
// while a request waits for the learner; query, where the browser has one, reads the
// Permissions API again.
EM_JS(void, course_microphone_watch, (), {
  var mic = Module.courseMicrophone = {state : 0, pending : false, query : null};
  if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
    mic.state = 2;
    return;
  }
  if (!navigator.permissions || !navigator.permissions.query) return;
  var states = {granted : 1, denied : 2, prompt : 0};
  mic.query = function() {
    navigator.permissions.query({name : 'microphone'})
        .then(function(status) {
          mic.state = states[status.state] || 0;
          status.onchange = function() {
            mic.state = states[status.state] || 0;
          };
        })
        .catch(function() { mic.query = null; });  // this browser does not name it
  };
  mic.query();
});

EM_JS(int, course_microphone_state, (),
      { return Module.courseMicrophone ? Module.courseMicrophone.state : 0; });

// A request opens the microphone only to learn the answer: its tracks stop at once, and the
// recorder opens it again while it records.
EM_JS(void, course_microphone_request, (), {
  var mic = Module.courseMicrophone;
  if (!mic || mic.state != 0 || mic.pending) return;
  mic.pending = true;
  navigator.mediaDevices.getUserMedia({audio : true})
      .then(function(stream) {
        stream.getTracks().forEach(function(track) { track.stop(); });
        mic.state = 1;
      })
      .catch(function(e) {
        // A prompt closed unanswered leaves the question open where the browser can say so;
        // a refusal, or no device, stands for the visit.
        if (e && e.name == 'NotAllowedError' && mic.query)
          mic.query();
        else
          mic.state = 2;
      })
      .finally(function() { mic.pending = false; });
});

namespace platform::web {

void watchMicrophonePermission() {
  course_microphone_watch();
}

PermissionStatus microphonePermission() {
  switch (course_microphone_state()) {
    case 1:
      return PermissionStatus::Granted;
    case 2:
      return PermissionStatus::Denied;
    default:
      return PermissionStatus::Unknown;
  }
}

void requestMicrophonePermission() {
  course_microphone_request();
}

}  // namespace platform::web
