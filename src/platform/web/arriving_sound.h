#pragma once

#include <string>

namespace platform::web {

// Whether the page is still fetching the stream sound file `file` (relative to the content
// folder): the page fetches the course's sound after the first frame, the file asked about
// first. A file once arrived is not asked about again.
bool soundArriving(const std::string& file);

}  // namespace platform::web
