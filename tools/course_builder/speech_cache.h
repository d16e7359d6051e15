#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "flite_speech.h"

namespace builder {

// Synthesised lines on disk, keyed by a hash of the text, the delivery and the builder's
// version, so that every build and every preset reuses what did not change.
class SpeechCache {
 public:
  explicit SpeechCache(std::filesystem::path folder);

  static std::string keyOf(const std::string& text, const Delivery& delivery);

  std::optional<RawSpeech> find(const std::string& key) const;
  // Writes through a temporary file, so that two builds sharing the folder never read half a
  // line.
  void store(const std::string& key, const RawSpeech& speech) const;

 private:
  std::filesystem::path pathOf(const std::string& key) const;
  std::filesystem::path folder_;
};

}  // namespace builder
