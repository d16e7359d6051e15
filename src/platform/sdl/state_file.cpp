#include "platform/sdl/state_file.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/whole_write.h"

namespace platform::sdl {

namespace {

// Opens `path` only as a regular file: a named pipe or a device in its place could hold open()
// or read() up for ever (a pipe that nobody reads), and the frame loop waits on neither. Opened
// without blocking, then checked; -1 with `why` said for anything else.
int openRegular(const std::filesystem::path& path, int flags, std::string& why) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat kind {};
  if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// file_ is declared before temporary_, so it already holds the path when the second name is built:
// place.json gives place.json.new in the same folder, where a rename stays within one file system.
StateFile::StateFile(std::filesystem::path file)
    : file_(std::move(file)), temporary_(file_.string() + ".new") {}

std::optional<std::filesystem::path> StateFile::defaultPath(const char* name) {
#if defined(__ANDROID__)
  char* folder = SDL_GetPrefPath("english-course", "english-course");
  if (!folder) return std::nullopt;
  std::filesystem::path path = std::filesystem::path(folder) / name;
  SDL_free(folder);
  return path;
#else
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::filesystem::path(state) / "english-course" / name;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::filesystem::path(home) / ".local" / "state" / "english-course" / name;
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
  auto ignored = [&] {
    std::fprintf(stderr, "english-course: %s is ignored: not a file this app keeps\n",
                 file_.c_str());
    return std::nullopt;
  };
  std::string why;
  int fd = openRegular(file_, O_RDONLY, why);
  struct stat kind {};
  if (fd < 0 || ::fstat(fd, &kind) != 0 ||
      static_cast<std::uintmax_t>(kind.st_size) > kLargestKept) {
    if (fd >= 0) ::close(fd);
    return ignored();
  }
  // One byte more than a kept file holds, so that one that grew meanwhile is seen to.
  std::string text(kLargestKept + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(stderr, "english-course: %s cannot be read: %s\n", file_.c_str(),
                   std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > kLargestKept) return ignored();
  text.resize(got);
  return text;
}

bool StateFile::writeTemporary(const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    complain("cannot make " + file_.parent_path().string() + ": " + ec.message());
    return false;
  }
  // Never through a link: the temporary file is this app's own, not whatever a link names.
  std::string why;
  int fd = openRegular(temporary_, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, why);
  if (fd < 0) {
    complain("open " + temporary_.string() + ": " + why);
    return false;
  }
  int failed = writeWhole(fd, text);
  bool ok = failed == 0;
  if (!ok) why = std::strerror(failed);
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
