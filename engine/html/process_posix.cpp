// Starting a program with posix_spawn, its pipes on descriptors 3 and 4, in a process group of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/context.h"
#include "engine/html/process.h"

namespace quire::engine::html {
namespace {

/// A descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Fail(const std::string& what) { throw Failure(what + ": " + std::strerror(errno)); }

/// A connected pair of sockets, both far above the descriptors that the child's side is moved to, so that moving
/// one never lands on itself (which would leave it closed on exec).
std::pair<Descriptor, Descriptor> Pair() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) Fail("cannot make a pipe for the browser");
  Descriptor first(fds[0]), second(fds[1]);
  auto raise = [](Descriptor& fd) {
    int high = fcntl(fd.get(), F_DUPFD_CLOEXEC, 10);
    if (high < 0) Fail("cannot make a pipe for the browser");
    fd = Descriptor(high);
  };
  raise(first);
  raise(second);
  return {std::move(first), std::move(second)};
}

int Milliseconds(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : left > 1000000 ? 1000000 : static_cast<int>(left);
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "quire-browser-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("cannot make a profile folder for the browser");  // mkdtemp makes it 0700
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // What a program that was just killed still wrote may come between the removal of a folder's files and of the
  // folder: a second try takes that too.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (!error) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

struct Process::Native {
  pid_t pid = -1;
  Descriptor to_child, from_child;
};

Process::Process(const std::filesystem::path& program, const std::vector<std::string>& arguments)
    : native_(std::make_unique<Native>()) {
  auto [to_child, child_reads] = Pair();
  auto [from_child, child_writes] = Pair();
  shutdown(to_child.get(), SHUT_RD);
  shutdown(from_child.get(), SHUT_WR);
  fcntl(to_child.get(), F_SETFL, O_NONBLOCK);
  fcntl(from_child.get(), F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child_reads.get(), 3);
  posix_spawn_file_actions_adddup2(&actions, child_writes.get(), 4);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string name = program.string();
  std::vector<char*> argv{name.data()};
  std::vector<std::string> copies = arguments;
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int status = posix_spawn(&pid, name.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (status != 0) {
    errno = status;
    Fail("cannot start the browser " + name);
  }
  native_->pid = pid;
  native_->to_child = std::move(to_child);
  native_->from_child = std::move(from_child);
}

Process::~Process() { End(); }

bool Process::Write(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    ssize_t sent = send(native_->to_child.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) throw Ended();
    pollfd wait{native_->to_child.get(), POLLOUT, 0};
    if (poll(&wait, 1, Milliseconds(deadline)) == 0 && Clock::now() >= deadline) return false;
  }
  return true;
}

bool Process::Read(std::string& into, Clock::time_point deadline) {
  for (;;) {
    char buffer[65536];
    ssize_t got = read(native_->from_child.get(), buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<size_t>(got));
      return true;
    }
    if (got == 0) throw Ended();
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) throw Ended();
    pollfd wait{native_->from_child.get(), POLLIN, 0};
    if (poll(&wait, 1, Milliseconds(deadline)) == 0 && Clock::now() >= deadline) return false;
  }
}

bool Process::WaitForExit(Clock::time_point deadline) {
  if (native_->pid < 0) return true;
  for (;;) {
    // Seen but not reaped: until End reaps it, its number, which is also its group's, is no one else's.
    siginfo_t info{};
    int done = waitid(P_PID, static_cast<id_t>(native_->pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if ((done == 0 && info.si_pid == native_->pid) || (done < 0 && errno == ECHILD)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Process::End() noexcept {
  if (native_->pid < 0) return;
  pid_t group = native_->pid;
  native_->to_child = Descriptor();
  native_->from_child = Descriptor();
  // The browser and its helpers share the group that it leads: all of them are asked to end, then killed. Helpers
  // that outlive the leader are no children of ours, and whoever adopted them reaps them: once the signal is sent,
  // none of them runs again.
  kill(-group, SIGTERM);
  WaitForExit(Clock::now() + std::chrono::milliseconds(500));
  kill(-group, SIGKILL);
  int status;
  while (waitpid(group, &status, 0) < 0 && errno == EINTR) {
  }
  native_->pid = -1;
}

}  // namespace quire::engine::html
