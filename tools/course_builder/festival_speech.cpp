#include "festival_speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "build_error.h"

extern char** environ;

namespace builder {

namespace {

constexpr char kVoiceName[] = "slt_hts";
constexpr char kWorkerName[] = "course-festival";

std::filesystem::path workerProgram() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw BuildError("festival: cannot find this program's folder: " + ec.message());
  return self.parent_path() / kWorkerName;
}

}  // namespace

bool FestivalSpeech::knowsVoice(const std::string& name) {
  return name == kVoiceName;
}

void FestivalSpeech::startWorker() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
    throw BuildError(std::string("festival: socketpair: ") + std::strerror(errno));
  }
  // Only the worker's end crosses into the worker.
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  const std::string program = workerProgram().string();
  const std::string fd = std::to_string(ends[1]);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--socket"),
                  const_cast<char*>(fd.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Whatever festival prints goes to the build's error output, never into the build's report.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  int failed = ::posix_spawn(&worker_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (failed != 0) {
    ::close(ends[0]);
    worker_ = -1;
    throw BuildError("festival: cannot start " + program + ": " + std::strerror(failed));
  }
  socket_ = ends[0];
  link_ = std::make_unique<FestivalLink>(socket_);
}

FestivalSpeech::~FestivalSpeech() {
  if (socket_ >= 0) ::close(socket_);  // the worker sees the end of its requests and leaves
  if (worker_ > 0) {
    int status = 0;
    while (::waitpid(worker_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::string FestivalSpeech::laneOf(const std::string&) const {
  return "festival";
}

RawSpeech FestivalSpeech::synthesise(const std::string& text, const Delivery& delivery) {
  if (!knowsVoice(delivery.voice)) {
    throw BuildError("festival: no voice \"" + delivery.voice + "\"");
  }
  std::lock_guard lock(mutex_);
  if (!link_) startWorker();
  link_->writeRequest(text, delivery.durationStretch);
  return link_->readReply();
}

}  // namespace builder
