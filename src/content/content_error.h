#pragma once

#include <stdexcept>
#include <string>

namespace content {

// Content that cannot be used. The message names the file, the object path inside it and the
// field, so that whoever edits the content can find the fault at once.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace content
