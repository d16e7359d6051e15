#pragma once

#include <charconv>
#include <string>

namespace scenario {

// The shortest decimal text that reads back as the same value: 0.996, 16711680, 1, 0.
template <class T>
std::string shortest(T value) {
  if (value == 0) value = 0;  // never "-0"
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace scenario
