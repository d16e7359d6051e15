#include "platform/sdl/texture_cache.h"

namespace platform::sdl {

namespace {
constexpr unsigned long long kKeptDraws = 240;  // ten seconds of drawing every tick
constexpr unsigned long long kSweepEvery = 64;
}  // namespace

CachedTexture* TextureCache::find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = draw_;
  return &it->second;
}

CachedTexture& TextureCache::insert(const std::string& key, TextureHandle texture) {
  CachedTexture entry;
  SDL_QueryTexture(texture.get(), nullptr, nullptr, &entry.width, &entry.height);
  entry.texture = std::move(texture);
  entry.lastUsed = draw_;
  return entries_.insert_or_assign(key, std::move(entry)).first->second;
}

void TextureCache::endDraw() {
  ++draw_;
  if (draw_ % kSweepEvery != 0) return;
  std::erase_if(entries_, [&](const auto& e) { return e.second.lastUsed + kKeptDraws < draw_; });
}

}  // namespace platform::sdl
