#pragma once

namespace timeline {

// The frames a second that the course is laid out at and its content declares. What runs the
// clips and what makes their sound start from it; the content may name another.
inline constexpr int kFramesPerSecond = 24;

}  // namespace timeline
