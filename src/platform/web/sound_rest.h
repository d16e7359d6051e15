#pragma once

namespace platform::web {

// The page's sound context is kept open for the whole run, since a page may start sound only on
// a gesture. While the app's sound rests (nothing has played for a while and no microphone is
// open) the context is suspended, so that the browser stops rendering silence; it is resumed as
// soon as sound is queued or the microphone opens.
void restSound();
void wakeSound();

}  // namespace platform::web
