// Starting a program with CreateProcessW, its pipes as two inherited handles that its command line names, in a job
// object that ends it and everything that it starts.
#include <windows.h>

#include <random>
#include <thread>

#include "engine/html/process.h"

namespace quire::engine::html {
namespace {

/// A handle, closed when it goes.
class Handle {
 public:
  // Some Windows calls report failure with INVALID_HANDLE_VALUE and others with null; storing both
  // as null leaves one test for "no handle".
  explicit Handle(HANDLE handle = nullptr) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  // The swap hands the old handle to `other`, which closes it when it goes. Assigning an empty
  // `Handle()` therefore closes at once, which `End` relies on.
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Handle() {
    if (handle_) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Reads the thread's last error, so call it directly after the call that failed.
[[noreturn]] void Fail(const std::string& what) {
  throw Failure(what + " (Windows error " + std::to_string(GetLastError()) + ")");
}

std::wstring Wide(const std::string& text) {
  // MultiByteToWideChar treats a length of 0 as an error, hence the early return. The first call
  // below measures, the second converts.
  if (text.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

/// One argument quoted as the C run-time's parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // Backslashes are held back until the next character shows what they mean: they are special only
  // in front of a quote.
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote each backslash is doubled and one more escapes the quote, so one backslash
    // and a quote become three and a quote. Before other characters they stay as they are.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  // Doubled because the closing quote follows: a folder ending in one backslash is written with
  // two, or the parser would take the closing quote as text.
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// Rounds up, so that a wait does not end a fraction of a millisecond before the deadline; a
// deadline that has passed gives 0.
DWORD Milliseconds(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<DWORD>(left);
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("quire-browser-" + std::to_string(random()));
    // Below the user's own temporary folder, a new folder inherits rights that are the user's alone.
    if (CreateDirectoryW(candidate.wstring().c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
    // Only a name already taken is worth another number; other errors would come back each time.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  Fail("cannot make a profile folder for the browser");
}

ScratchDirectory::~ScratchDirectory() {
  // A program that was just ended may hold a file a moment longer: a few tries.
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (!error) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

struct Process::Native {
  Handle process, job, to_child, from_child;
  bool ended = false;
};

Process::Process(const std::filesystem::path& program, const std::vector<std::string>& arguments)
    : native_(std::make_unique<Native>()) {
  // Both ends of each pipe start out inheritable; the two that stay on this side lose that below.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_reads, to_child, from_child, child_writes;
  if (!CreatePipe(&child_reads, &to_child, &inherited, 0)) Fail("cannot make a pipe for the browser");
  // Wrapped at once, so that a later `Fail` closes them. The child's two ends also close here when
  // the constructor returns, which lets a broken pipe show that the program has gone.
  Handle child_reads_handle(child_reads), to_child_handle(to_child);
  if (!CreatePipe(&from_child, &child_writes, &inherited, 0)) Fail("cannot make a pipe for the browser");
  Handle from_child_handle(from_child), child_writes_handle(child_writes);
  // If the child inherited our ends too, it would hold its own pipes open, and closing them here
  // would not reach it as the end of its input.
  SetHandleInformation(to_child, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(from_child, HANDLE_FLAG_INHERIT, 0);

  std::wstring command = Quoted(program.wstring());
  for (const std::string& argument : arguments) command += L" " + Quoted(Wide(argument));
  // An inherited handle has the same value in the child, so the number can be passed as text.
  command += L" --remote-debugging-io-pipes=" + std::to_wstring(reinterpret_cast<uintptr_t>(child_reads)) + L"," +
             std::to_wstring(reinterpret_cast<uintptr_t>(child_writes));

  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (!job.get()) Fail("cannot make a job for the browser");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Closing the last handle to the job ends the processes in it, even when this process dies
  // without calling `End`.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. The
  // program starts suspended, to be put into the job before it runs.
  if (!CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
    Fail("cannot start the browser " + program.string());
  Handle thread(started.hThread);
  native_->process = Handle(started.hProcess);
  // Has to come before ResumeThread: a helper started earlier would be outside the job and outlive
  // it.
  AssignProcessToJobObject(job.get(), started.hProcess);
  ResumeThread(started.hThread);
  native_->job = std::move(job);
  native_->to_child = std::move(to_child_handle);
  native_->from_child = std::move(from_child_handle);
}

Process::~Process() { End(); }

bool Process::Write(std::string_view bytes, Clock::time_point) {
  // An anonymous pipe has no waiting with a limit; the browser reads what it is sent as it comes.
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(native_->to_child.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
      throw Ended();
    bytes.remove_prefix(written);
  }
  return true;
}

bool Process::Read(std::string& into, Clock::time_point deadline) {
  for (;;) {
    DWORD available = 0;
    // Peeking does not block, whereas ReadFile on an empty pipe would wait past the deadline. So
    // the pipe is polled every 2 ms.
    if (!PeekNamedPipe(native_->from_child.get(), nullptr, 0, nullptr, &available, nullptr)) throw Ended();
    if (available > 0) {
      std::string buffer(available, '\0');
      DWORD got = 0;
      // Asks for no more than is already waiting, so it returns at once.
      if (!ReadFile(native_->from_child.get(), buffer.data(), available, &got, nullptr)) throw Ended();
      into.append(buffer, 0, got);
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool Process::WaitForExit(Clock::time_point deadline) {
  if (!native_->process.get()) return true;
  return WaitForSingleObject(native_->process.get(), Milliseconds(deadline)) == WAIT_OBJECT_0;
}

// The order is the protocol: closing the pipes tells the program to finish, it gets 500 ms to do
// so, then the job ends what is left. The last wait, of at most 5 seconds, gives the process time
// to let go of its files. `ended` makes a second call, such as the destructor's after an explicit
// one, do nothing.
void Process::End() noexcept {
  if (native_->ended) return;
  native_->ended = true;
  native_->to_child = Handle();
  native_->from_child = Handle();
  WaitForExit(Clock::now() + std::chrono::milliseconds(500));
  if (native_->job.get()) TerminateJobObject(native_->job.get(), 1);
  if (native_->process.get()) WaitForSingleObject(native_->process.get(), 5000);
  native_->job = Handle();
  native_->process = Handle();
}

}  // namespace quire::engine::html
