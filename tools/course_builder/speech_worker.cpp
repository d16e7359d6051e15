/*
 * Runs other programs for the builder in two ways. SpeechWorker keeps one child alive on a socket
 * pair and trades each request for a reply through its FestivalLink, while runForOutput runs a
 * program to its end and collects its standard output. Both throw BuildError when the program
 * cannot be started, and both reap the child with waitFor.
 */
#include "speech_worker.h"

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

// The pointers borrow the strings' own storage, so `args` must outlive the result and stay
// unchanged; the constructor therefore appends its socket arguments first. The closing null marks
// the end for posix_spawnp.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Gives the exit code, or -1 when the child was ended by a signal or could not be waited for.
int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string programFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw BuildError("cannot find this program's folder: " + ec.message());
  return self.parent_path().string();
}

SpeechWorker::SpeechWorker(const std::string& what, std::vector<std::string> args) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
    throw BuildError(what + ": socketpair: " + std::strerror(errno));
  }
  // Only the worker's end crosses into the worker.
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  // The worker inherits its end under the same descriptor number, so the number alone tells it
  // where to listen: 6 becomes "--socket 6".
  args.push_back("--socket");
  args.push_back(std::to_string(ends[1]));
  std::vector<char*> argv = argvOf(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Whatever the worker prints goes to the build's error output, never into the build's report.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // The environment goes along: it tells the worker's libraries where their files are.
  int failed = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  // posix_spawnp returns the error number rather than setting errno. The destructor does not run
  // after a throwing constructor, so the remaining end is closed here.
  if (failed != 0) {
    ::close(ends[0]);
    pid_ = -1;
    throw BuildError(what + ": cannot start " + args[0] + ": " + std::strerror(failed));
  }
  socket_ = ends[0];
  link_ = std::make_unique<FestivalLink>(socket_);
}

SpeechWorker::~SpeechWorker() {
  if (socket_ >= 0) ::close(socket_);  // the worker sees the end of its requests and leaves
  // Waiting has to follow the close, or the worker would go on waiting for requests and neither
  // side would finish.
  if (pid_ > 0) waitFor(pid_);
}

RawSpeech SpeechWorker::speak(const std::string& text, double durationStretch) {
  // Requests and replies share one stream, so calls on the same worker must not overlap.
  link_->writeRequest(text, durationStretch);
  return link_->readReply();
}

std::string runForOutput(const std::vector<std::string>& args, int& status) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw BuildError(std::string("pipe: ") + std::strerror(errno));
  std::vector<char*> argv = argvOf(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  pid_t pid = -1;
  int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (failed != 0) {
    ::close(pipeEnds[0]);
    throw BuildError("cannot start " + args[0] + ": " + std::strerror(failed));
  }
  std::string out;
  char buffer[4096];
  // The output is drained before the wait: a child that filled the pipe would block on writing and
  // never exit. The end of output shows only because the parent has closed its own write end.
  for (;;) {
    ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeEnds[0]);
  // A failing exit code does not throw, so the caller has to check `status`.
  status = waitFor(pid);
  return out;
}

}  // namespace builder
