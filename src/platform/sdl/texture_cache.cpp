/*
 * Holds textures by key and counts their bytes, with draw_ as the clock: finding or inserting
 * stamps an entry, and endDraw() trims to the budget before moving the clock on.
 */
#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <vector>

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
  bytes_ += bytesOf(entry);
  auto [it, added] = entries_.try_emplace(key);
  // For a key already held, the old texture's bytes come off before it is replaced.
  if (!added) bytes_ -= bytesOf(it->second);
  it->second = std::move(entry);
  return it->second;
}

void TextureCache::endDraw() {
  auto drop = [&](auto it) {
    bytes_ -= bytesOf(it->second);
    return entries_.erase(it);
  };
  if (bytes_ > budget_) {
    // Oldest first, down to three quarters of the budget, sparing what this frame drew.
    std::vector<std::pair<unsigned long long, std::string>> byAge;
    for (const auto& [key, e] : entries_) {
      if (e.lastUsed < draw_) byAge.emplace_back(e.lastUsed, key);
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
      // With the default 48 MiB budget, trimming starts above 48 and stops at 36, which leaves
      // room before the next sort.
      if (bytes_ <= budget_ / 4 * 3) break;
      drop(entries_.find(key));
    }
  }
  ++draw_;
  if (draw_ % kSweepEvery != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // At draw 320, an entry last used at 79 goes and one used at 80 stays.
    it = it->second.lastUsed + kKeptDraws < draw_ ? drop(it) : std::next(it);
  }
}

}  // namespace platform::sdl
