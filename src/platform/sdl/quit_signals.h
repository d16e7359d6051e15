#pragma once

namespace platform::sdl {

// SIGINT and SIGTERM end the app: the frame loop sees the request and closes as the window's
// close button does. Should the app not get there in two seconds (stuck in a library call),
// the alarm's default action ends the process all the same.
void catchQuitSignals();
bool quitSignalled();

}  // namespace platform::sdl
