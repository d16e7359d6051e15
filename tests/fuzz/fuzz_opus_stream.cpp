// Bytes as a recording: the loader's check, then the player's stream, opened, sought and read
// as a clip's playhead would move. A file either fails as a clear error or decodes in bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/asset_headers.h"
#include "platform/sdl/library_error.h"
#include "platform/sdl/opus_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("course-fuzz-" + std::to_string(getpid()) + ".opus");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  content::OpusCheck check = content::checkOpusFile(file);
  try {
    // Opened even when the check refused it: a failed open must be a clear error too.
    platform::sdl::OpusStream stream(file);
    if (check.samples && stream.lengthFrames() != *check.samples) __builtin_trap();
    std::vector<float> out(2 * 4096);
    for (std::int64_t at : {std::int64_t{0}, stream.lengthFrames() / 2, stream.lengthFrames()}) {
      stream.seek(at);
      for (int i = 0; i < 8; ++i) {
        std::size_t got = stream.read(out.data(), 4096);
        if (got > 4096) __builtin_trap();
        if (got < 4096) break;
      }
    }
  } catch (const platform::sdl::LibraryError&) {
  }
  return 0;
}
