#pragma once

#include <string>

namespace platform::web {

// Whether the page is still fetching the stream sound file `file` (relative to the content
// folder): the page fetches the course's sound after the first frame, the file asked about
// first. A file once arrived is not asked about again.
bool soundArriving(const std::string& file);

// Tells the page that the app has loaded and draws its first frame next, after which the
// page fetches the sound.
void soundMayCome();

}  // namespace platform::web
