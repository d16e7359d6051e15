#pragma once

#include <stdexcept>

namespace builder {

// A fault that stops the content build; the message says what to fix and where.
class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace builder
