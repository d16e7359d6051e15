#include "platform/sdl/state_file.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/sdl/whole_write.h"

namespace platform::sdl {

StateFile::StateFile(std::filesystem::path file)
    : file_(std::move(file)), temporary_(file_.string() + ".new") {}

std::optional<std::filesystem::path> StateFile::defaultPath() {
#if defined(__ANDROID__)
  char* folder = SDL_GetPrefPath("english-course", "english-course");
  if (!folder) return std::nullopt;
  std::filesystem::path path = std::filesystem::path(folder) / "place.json";
  SDL_free(folder);
  return path;
#else
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/')
    return std::filesystem::path(state) / "english-course" / "place.json";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::filesystem::path(home) / ".local" / "state" / "english-course" / "place.json";
  return std::nullopt;
#endif
}

void StateFile::complain(const std::string& what) {
  if (complained_) return;
  complained_ = true;
  std::fprintf(stderr, "english-course: where you left off is not kept (%s)\n", what.c_str());
}

std::optional<std::string> StateFile::read() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(file_, ec);
  if (ec || size > kLargestKept) {
    std::fprintf(stderr, "english-course: %s is ignored: not a file this app keeps\n",
                 file_.c_str());
    return std::nullopt;
  }
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "english-course: %s cannot be read: %s\n", file_.c_str(),
                 std::strerror(errno));
    return std::nullopt;
  }
  return text.str();
}

bool StateFile::writeTemporary(const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    complain("cannot make " + file_.parent_path().string() + ": " + ec.message());
    return false;
  }
  int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    complain("open " + temporary_.string() + ": " + std::strerror(errno));
    return false;
  }
  int failed = writeWhole(fd, text);
  bool ok = failed == 0;
  std::string why = ok ? "" : std::strerror(failed);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    complain("write " + temporary_.string() + ": " + why);
    std::filesystem::remove(temporary_, ec);
  }
  return ok;
}

bool StateFile::replaceWithTemporary() {
  if (std::rename(temporary_.c_str(), file_.c_str()) != 0) {
    complain("rename to " + file_.string() + ": " + std::strerror(errno));
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
    return false;
  }
  return true;
}

void StateFile::write(const std::string& text) {
  if (writeTemporary(text)) replaceWithTemporary();
}

}  // namespace platform::sdl
