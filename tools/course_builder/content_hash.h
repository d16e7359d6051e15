#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace builder {

// A 64-bit FNV-1a hash: the same on every machine and every run.
inline uint64_t contentHashValue(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// contentHashValue as 16 hex digits: names cached speech and recordings by what made them.
inline std::string contentHash(const std::string& s) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(contentHashValue(s)));
  return hex;
}

}  // namespace builder
