#pragma once

#include <algorithm>
#include <vector>

namespace platform::sdl {

// Keyed handlers: one with a key already there is not added again.
template <class H>
bool addUnique(std::vector<H>& list, H handler) {
  for (const auto& h : list) {
    if (h.key() == handler.key()) return false;
  }
  list.push_back(std::move(handler));
  return true;
}

template <class H>
bool removeKey(std::vector<H>& list, const H& handler) {
  return std::erase_if(list, [&](const H& h) { return h.key() == handler.key(); }) > 0;
}

}  // namespace platform::sdl
