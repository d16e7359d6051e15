#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <unordered_map>

namespace platform::sdl {

namespace {

// Past this many separate rectangles one bounding rectangle is drawn instead.
constexpr std::size_t kMostAreas = 12;

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect bounds(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

std::uint64_t spread(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdull;
  key ^= key >> 33;
  return key;
}

// Each piece's key joined with the keys of the earlier pieces it overlaps, so that a piece
// counts as changed when what lies below it did, or when it moved above or below another.
std::vector<std::uint64_t> stackKeys(const std::vector<PieceExtent>& pieces) {
  std::vector<std::uint64_t> keys(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::uint64_t below = 0;
    for (std::size_t j = 0; j < i; ++j) {
      if (overlap(pieces[j].area, pieces[i].area)) below += spread(pieces[j].key);
    }
    keys[i] = pieces[i].key ^ spread(below + 0x9e3779b97f4a7c15ull);
  }
  return keys;
}

void add(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Merging may make a rectangle meet others it did not, so merge until none meet.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      if (touch(*it, r)) {
        r = bounds(*it, r);
        areas.erase(it);
        merged = true;
        break;
      }
    }
  }
  areas.push_back(r);
}

}  // namespace

std::vector<SDL_Rect> changedAreas(const std::vector<PieceExtent>& before,
                                   const std::vector<PieceExtent>& after) {
  std::vector<std::uint64_t> old = stackKeys(before), now = stackKeys(after);
  std::unordered_map<std::uint64_t, int> unmatched;
  for (std::uint64_t k : old)
    ++unmatched[k];
  std::vector<SDL_Rect> areas;
  for (std::size_t i = 0; i < after.size(); ++i) {
    auto it = unmatched.find(now[i]);
    if (it != unmatched.end() && it->second > 0) {
      --it->second;
    } else {
      add(areas, after[i].area);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    auto it = unmatched.find(old[i]);
    if (it->second > 0) {
      --it->second;
      add(areas, before[i].area);
    }
  }
  if (areas.size() > kMostAreas) {
    SDL_Rect all = areas.front();
    for (const SDL_Rect& r : areas)
      all = bounds(all, r);
    areas.assign(1, all);
  }
  return areas;
}

}  // namespace platform::sdl
