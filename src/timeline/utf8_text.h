#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace timeline {

// `text` as well-formed UTF-8 of at most `maxChars` characters: each ill-formed sequence (a
// stray byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF) becomes one
// U+FFFD, and what lies past the limit is left out whole characters at a time.
std::string validUtf8(std::string_view text, std::size_t maxChars);

}  // namespace timeline
