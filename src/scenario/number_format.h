#pragma once

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace scenario {

// The shortest decimal text that reads back as the same value: 0.996, 16711680, 1, 0.
template <class T>
std::string shortest(T value) {
  if (value == 0) value = 0;  // never "-0"
  char buf[64];
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
#else
  // A standard library without floating-point to_chars (the browser build's): the fewest
  // significant digits that read back the same.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
  }
  return buf;
#endif
}

// A whole decimal number such as "-1.5", "2e3" or "7"; nothing for anything else.
inline std::optional<double> parseReal(const std::string& text) {
  double v = 0;
#if defined(__cpp_lib_to_chars)
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
#else
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
#endif
  return v;
}

}  // namespace scenario
