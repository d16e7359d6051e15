#pragma once

#include "platform/platform.h"

// The browser's answer on the microphone. Browsers ask the learner themselves and answer
// later, through a promise: the page keeps the last answer where the app reads it between
// ticks.
namespace platform::web {

// Starts following the answer: the browser's Permissions API where it names the microphone,
// else only what a request brings. No microphone at all (a page that is not secure) is Denied.
void watchMicrophonePermission();

// The last answer; Unknown until the learner has given one.
PermissionStatus microphonePermission();

// Asks the browser, which may prompt the learner; nothing while an answer is known or awaited.
void requestMicrophonePermission();

}  // namespace platform::web
