#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace command_line {

// A whole number written as decimal digits and nothing else, from 0 to `largest`: a sign, a
// blank, a point, an exponent or anything after the digits is refused, and so is a value beyond
// `largest` or beyond what the type holds, which is never wrapped round to a small one. Every
// number the app, its scenario scripts and the content builder take is read here.
inline std::optional<long long> parseWholeNumber(
    std::string_view text, long long largest = std::numeric_limits<long long>::max()) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > largest) return std::nullopt;
  return value;
}

}  // namespace command_line
