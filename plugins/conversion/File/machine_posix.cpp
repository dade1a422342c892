// The machine as a POSIX system shows it. Paths are UTF-8 to the system; `/` separates folders, a path has no
// drive, and the volumes are the mount points. A name that UTF-8 cannot hold whole, or that is no UTF-8, names no
// file rather than another one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "frame/string_converter.h"
#include "plugins/conversion/File/machine.h"

namespace quire::plugins::machine {
namespace {

/// A path as the system takes it, or nothing.
std::optional<std::string> Native(const Text& path) {
  std::string native = frame::FromWide(frame::kNarrow, path);
  if (frame::ToWide(frame::kNarrow, native) != path) return std::nullopt;
  return native;
}

/// A name as the system gave it, in wide text, or nothing.
std::optional<Text> Wide(const std::string& native) {
  Text wide = frame::ToWide(frame::kNarrow, native);
  if (frame::FromWide(frame::kNarrow, wide) != native) return std::nullopt;
  return wide;
}

/// Runs a call of the system on a path that it can take; false for one that it cannot.
template <typename Step>
bool OnPath(const Text& path, Step step) {
  const std::optional<std::string> native = Native(path);
  return native && step(native->c_str()) == 0;
}

struct Descriptor {
  int fd;
  explicit Descriptor(int fd) : fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

/// Opens without waiting for the other end of a pipe; what is opened then behaves as usual.
int OpenNow(const char* path, int flags, mode_t mode = 0666) {
  const int fd = open(path, flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool HasWildcards(const Text& name) { return name.find_first_of(u"*?") != Text::npos; }

/// `*` matches any run of characters, `?` any one, everything else itself.
bool Matches(std::u16string_view pattern, std::u16string_view name) {
  std::size_t p = 0, n = 0, star = Text::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++, resume = n;
    } else if (star != Text::npos) {
      p = star + 1, n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

/// Whether an entry of a folder is a folder itself, following links: a link that leads nowhere is a file. Nothing
/// for an entry that is not there.
std::optional<bool> IsFolder(int folder_fd, const char* name) {
  struct stat status;
  if (fstatat(folder_fd, name, &status, 0) == 0) return S_ISDIR(status.st_mode);
  if (fstatat(folder_fd, name, &status, AT_SYMLINK_NOFOLLOW) == 0) return false;
  return std::nullopt;
}

/// A mount point as /proc/self/mounts writes it, with its blanks and backslashes escaped in octal.
std::string Unescaped(const std::string& field) {
  const auto digit = [&](std::size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && digit(i + 1) && digit(i + 2) && digit(i + 3)) {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

}  // namespace

const char16_t kSeparator = u'/';

std::vector<Entry> Find(const Text& pattern, std::size_t most) {
  const std::size_t cut = pattern.rfind(u'/') + 1;  // 0 without a folder
  const Text folder = pattern.substr(0, cut), name = pattern.substr(cut);
  std::vector<Entry> found;
  if (name.empty() || most == 0) return found;
  if (!HasWildcards(name)) {
    const std::optional<std::string> path = Native(pattern);
    const std::optional<bool> folder = path ? IsFolder(AT_FDCWD, path->c_str()) : std::nullopt;
    if (folder) found.push_back({name, *folder});
    return found;
  }
  const std::optional<std::string> where = Native(folder.empty() ? Text(u".") : folder);
  DIR* const listing = where ? opendir(where->c_str()) : nullptr;
  if (!listing) return found;
  const std::unique_ptr<DIR, int (*)(DIR*)> closing(listing, closedir);
  while (const dirent* entry = readdir(listing)) {
    const std::optional<Text> wide = Wide(entry->d_name);
    if (!wide || !Matches(name, *wide)) continue;
    if (const std::optional<bool> folder = IsFolder(dirfd(listing), entry->d_name)) found.push_back({*wide, *folder});
  }
  // The system lists a folder in no particular order; scripts see the same order every time.
  std::ranges::sort(found, {}, &Entry::name);
  if (found.size() > most) found.resize(most);
  return found;
}

std::vector<Text> Volumes() {
  std::vector<Text> volumes;
  std::ifstream mounts("/proc/self/mounts");
  std::string device, point, rest;
  while (mounts >> device >> point && std::getline(mounts, rest)) {
    const std::optional<Text> wide = Wide(Unescaped(point));
    if (wide && std::ranges::find(volumes, *wide) == volumes.end()) volumes.push_back(*wide);
  }
  return volumes;
}

/// A name's extension starts at its last dot, but leading dots belong to the name: ".profile" has none.
Parts Split(const Text& path) {
  const std::size_t cut = path.rfind(u'/') + 1;
  const std::u16string_view name = std::u16string_view(path).substr(cut);
  const std::size_t leading = std::min(name.find_first_not_of(u'.'), name.size());
  const std::size_t dot = name.rfind(u'.');
  const std::size_t stem = dot != Text::npos && dot >= leading ? dot : name.size();
  return {Text(), path.substr(0, cut), Text(name.substr(0, stem)), Text(name.substr(stem))};
}

bool Exists(const Text& path) {
  struct stat status;
  return OnPath(path, [&](const char* native) { return stat(native, &status); });
}

/// As on Windows, a folder opens as no file. Nor does anything but a plain file open for reading, since nothing
/// else can tell its size.
std::FILE* Open(const Text& path, const char* mode) {
  const std::optional<std::string> native = Native(path);
  if (!native) return nullptr;
  const bool writing = mode[0] == 'w';
  Descriptor file(OpenNow(native->c_str(), writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY));
  struct stat status;
  if (file.fd < 0 || fstat(file.fd, &status) != 0) return nullptr;
  if (S_ISDIR(status.st_mode) || (!writing && !S_ISREG(status.st_mode))) return nullptr;
  std::FILE* const stream = fdopen(file.fd, mode);
  if (stream) file.release();
  return stream;
}

/// The bytes, permissions of a new target and times of a plain file, written over the target in place. The two
/// are compared once both are open, so that a copy onto the same file, by any of its names, leaves it whole.
bool Copy(const Text& from, const Text& to) {
  const std::optional<std::string> source_path = Native(from), target_path = Native(to);
  if (!source_path || !target_path) return false;
  const Descriptor source(OpenNow(source_path->c_str(), O_RDONLY));
  struct stat source_status, target_status;
  if (source.fd < 0 || fstat(source.fd, &source_status) != 0 || !S_ISREG(source_status.st_mode)) return false;
  Descriptor target(OpenNow(target_path->c_str(), O_WRONLY | O_CREAT, source_status.st_mode & 07777));
  if (target.fd < 0 || fstat(target.fd, &target_status) != 0) return false;
  if (target_status.st_dev == source_status.st_dev && target_status.st_ino == source_status.st_ino) return false;
  if (S_ISREG(target_status.st_mode) && ftruncate(target.fd, 0) != 0) return false;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = read(source.fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    for (ssize_t sent = 0; sent < got;) {
      const ssize_t wrote = write(target.fd, buffer.data() + sent, got - sent);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      sent += wrote;
    }
  }
  const timespec times[2] = {source_status.st_atim, source_status.st_mtim};
  futimens(target.fd, times);
  return close(target.release()) == 0;
}

bool Rename(const Text& from, const Text& to) {
  const std::optional<std::string> target = Native(to);
  return target && OnPath(from, [&](const char* source) { return rename(source, target->c_str()); });
}

bool RemoveFile(const Text& path) { return OnPath(path, unlink); }

bool MakeFolder(const Text& path) {
  return OnPath(path, [](const char* native) { return mkdir(native, 0777); });
}

bool RemoveFolder(const Text& path) { return OnPath(path, rmdir); }

bool ChangeFolder(const Text& path) { return OnPath(path, chdir); }

}  // namespace quire::plugins::machine
