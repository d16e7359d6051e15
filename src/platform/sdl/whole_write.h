#pragma once

#include <string_view>

namespace platform::sdl {

// Writes every byte to the open file descriptor, going on after a short or interrupted write.
// Returns 0, or the errno of the write that failed (a full disk's ENOSPC), so that a file cut
// short is never taken for a whole one.
int writeWhole(int fd, std::string_view bytes);

}  // namespace platform::sdl
