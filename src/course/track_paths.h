#pragma once

#include <array>

namespace course {

// The three conversation tracks, in the order the script uses them.
inline constexpr std::array<const char*, 3> kTrackPaths = {"mysound", "mysound2", "mysound3"};

}  // namespace course
