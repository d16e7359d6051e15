#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/layout/piece.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// A picture made for drawing, with the texture that holds it.
struct CachedTexture : layout::Picture {
  TextureHandle texture;
  unsigned long long lastUsed = 0;
};

// Textures made from art and text at the size they are drawn, by a key that names everything
// they were made from. What has not been drawn for a while is let go, and the least recently
// drawn go first when the cache outgrows its budget (a scale animation makes a copy a frame).
class TextureCache {
 public:
  explicit TextureCache(std::size_t budgetBytes = 48u << 20) : budget_(budgetBytes) {}

  void setBudget(std::size_t bytes) { budget_ = bytes; }

  // Marks the entry as used in this draw.
  CachedTexture* find(const std::string& key);
  CachedTexture& insert(const std::string& key, TextureHandle texture);
  // Marks an entry found earlier as used in this draw.
  void markUsed(CachedTexture& t) const { t.lastUsed = draw_; }
  // After each drawn frame; what this frame drew is kept.
  void endDraw();
  std::size_t size() const { return entries_.size(); }
  std::size_t bytesHeld() const { return bytes_; }

 private:
  static std::size_t bytesOf(const CachedTexture& t) {
    return static_cast<std::size_t>(t.width) * t.height * 4;
  }

  std::unordered_map<std::string, CachedTexture> entries_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  unsigned long long draw_ = 1;
};

}  // namespace platform::sdl
