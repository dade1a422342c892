// A program started without a shell, which talks to us over a pair of pipes, and a private scratch directory.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/context.h"

namespace quire::engine::html {

using Clock = std::chrono::steady_clock;

/// The program at the other end of the pipes has ended.
class Ended : public Failure {
 public:
  Ended() : Failure("the browser has ended") {}
};

/// A directory that only this user may enter, removed with all it holds when it goes.
class ScratchDirectory {
 public:
  /// Throws Failure when none can be made.
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A running program with two pipes: what `Write` sends it reads on its side, and what it writes there `Read`
/// answers. The program's end of the pipes is where a browser's debugging pipe expects it: descriptors 3 (it
/// reads) and 4 (it writes), or on Windows two inherited handles that an argument of its own names to it. It is
/// ended, with every process that it started, when the object goes.
class Process {
 public:
  /// Starts `program` with `arguments`, without a shell. Throws Failure when it cannot be started.
  Process(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  /// Sends all of `bytes`; false when the deadline passes first. Throws Ended when the program closed its end.
  bool Write(std::string_view bytes, Clock::time_point deadline);
  /// Appends what the program wrote, waiting for something until the deadline; false when nothing came by then.
  /// Throws Ended when the program closed its end.
  bool Read(std::string& into, Clock::time_point deadline);
  /// Waits until the program has ended by itself, or the deadline: true when it has.
  bool WaitForExit(Clock::time_point deadline);
  /// Ends the program and what it started: asked to end, then killed after a short grace, and waited for.
  void End() noexcept;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace quire::engine::html
