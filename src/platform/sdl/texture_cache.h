#pragma once

#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct CachedTexture {
  TextureHandle texture;
  int width = 0;
  int height = 0;
  unsigned long long lastUsed = 0;
};

// Textures made from art and text, by a key that names everything they were made from. What
// has not been drawn for a while is let go, so that changing texts do not pile up.
class TextureCache {
 public:
  // Marks the entry as used in this draw.
  CachedTexture* find(const std::string& key);
  CachedTexture& insert(const std::string& key, TextureHandle texture);
  // After each drawn frame.
  void endDraw();
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, CachedTexture> entries_;
  unsigned long long draw_ = 1;
};

}  // namespace platform::sdl
