#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// Where one of a text's marks lies behind it, in the text's pixels before any stretch.
struct MarkBox {
  std::size_t mark = 0;  // which of the graphic's marks
  SDL_Rect box{};
  int roomLeft = -1;  // how far it may widen without covering a neighbouring glyph; -1: at will
  int roomRight = -1;
};

struct CachedTexture {
  TextureHandle texture;
  int width = 0;
  int height = 0;
  int rasterWidth = 0;  // before a horizontal stretch, when it was made stretched
  bool opaque = false;  // no pixel lets what lies below show through
  unsigned long long lastUsed = 0;
  std::vector<MarkBox> marks;  // a laid-out text's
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
