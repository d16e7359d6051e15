#include "timeline/utf8_text.h"

#include <algorithm>

namespace timeline {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// How many bytes the sequence led by `lead` holds, and the range its second byte must lie in
// (the ranges that rule out overlong forms, surrogates and code points beyond U+10FFFF).
struct Lead {
  int length = 0;  // 0: not a lead byte
  unsigned char low = 0x80, high = 0xBF;
};

Lead leadOf(unsigned char b) {
  if (b < 0x80) return {1};
  if (b >= 0xC2 && b <= 0xDF) return {2};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

}  // namespace

std::string validUtf8(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < text.size() && chars < maxChars) {
    Lead lead = leadOf(static_cast<unsigned char>(text[i]));
    // The longest start of a well-formed sequence here, at least one byte.
    std::size_t n = 1;
    while (lead.length > 1 && static_cast<int>(n) < lead.length && i + n < text.size()) {
      auto b = static_cast<unsigned char>(text[i + n]);
      unsigned char low = n == 1 ? lead.low : 0x80, high = n == 1 ? lead.high : 0xBF;
      if (b < low || b > high) break;
      ++n;
    }
    if (lead.length > 0 && static_cast<int>(n) == lead.length) {
      out.append(text.substr(i, n));
    } else {
      out.append(kReplacement);
    }
    i += n;
    ++chars;
  }
  return out;
}

}  // namespace timeline
