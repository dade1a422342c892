// The machine as Windows shows it, through KERNEL32 and the C run-time's wide-character calls. Wide text is
// UTF-16 there, so paths pass as they are.
#include <windows.h>

#include <direct.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <tuple>

#include "plugins/conversion/File/machine.h"

namespace quire::plugins::machine {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

const wchar_t* W(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
Text FromW(const wchar_t* text) { return Text(reinterpret_cast<const char16_t*>(text)); }

/// A search of FindFirstFileW or FindFirstVolumeW, closed however the walk ends.
template <BOOL(WINAPI* close)(HANDLE)>
struct Search {
  HANDLE handle;
  explicit Search(HANDLE handle) : handle(handle) {}
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  ~Search() {
    if (handle != INVALID_HANDLE_VALUE) close(handle);
  }
};

/// A file's volume and index, the same by any of its names.
using FileIdentity = std::tuple<DWORD, DWORD, DWORD>;

std::optional<FileIdentity> IdentityOf(const Text& path) {
  const HANDLE file = CreateFileW(W(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  const BOOL known = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

/// Room for the longest name that Windows gives a volume, or any path.
constexpr DWORD kLongestName = 32768;

/// The run-time splits into buffers of sizes that it assumes, the largest of them 256 characters with the NUL, and
/// may cut a part that is longer or refuse it: a path of 255 characters or fewer fits in any of them.
constexpr std::size_t kSplitBuffer = 260;
constexpr std::size_t kShortPath = 255;

/// The same parts as the run-time's, for a path too long for its buffers: a drive is a letter and a colon, the
/// folder runs to the last separator, and the extension starts at the name's last dot.
Parts SplitLong(const Text& path) {
  const std::size_t drive = path.size() >= 2 && path[1] == u':' ? 2 : 0;
  const std::size_t last = path.find_last_of(u"\\/");
  const std::size_t name = last == Text::npos || last < drive ? drive : last + 1;
  const std::size_t dot = path.rfind(u'.');
  const std::size_t ext = dot == Text::npos || dot < name ? path.size() : dot;
  return {path.substr(0, drive), path.substr(drive, name - drive), path.substr(name, ext - name), path.substr(ext)};
}

}  // namespace

const char16_t kSeparator = u'\\';

std::vector<Entry> Find(const Text& pattern, std::size_t most) {
  std::vector<Entry> found;
  WIN32_FIND_DATAW data;
  const Search<FindClose> search(FindFirstFileW(W(pattern), &data));
  if (search.handle == INVALID_HANDLE_VALUE) return found;
  do {
    found.push_back({FromW(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (found.size() < most && FindNextFileW(search.handle, &data));
  return found;
}

std::vector<Text> Volumes() {
  std::vector<Text> volumes;
  std::vector<wchar_t> name(kLongestName);
  const Search<FindVolumeClose> search(FindFirstVolumeW(name.data(), kLongestName));
  if (search.handle == INVALID_HANDLE_VALUE) return volumes;
  do {
    volumes.push_back(FromW(name.data()));
    std::ranges::fill(name, L'\0');
  } while (FindNextVolumeW(search.handle, name.data(), kLongestName));
  return volumes;
}

Parts Split(const Text& path) {
  if (path.size() > kShortPath) return SplitLong(path);
  wchar_t drive[kSplitBuffer], dir[kSplitBuffer], fname[kSplitBuffer], ext[kSplitBuffer];
  _wsplitpath(W(path), drive, dir, fname, ext);
  return {FromW(drive), FromW(dir), FromW(fname), FromW(ext)};
}

bool Exists(const Text& path) {
  struct _stat64 status;
  return _wstat64(W(path), &status) == 0;
}

std::FILE* Open(const Text& path, const char* mode) {
  wchar_t wide_mode[4] = {};
  for (std::size_t i = 0; i < 3 && mode[i]; ++i) wide_mode[i] = static_cast<wchar_t>(mode[i]);
  return _wfopen(W(path), wide_mode);
}

/// Windows refuses a copy onto the same file by itself, since the open source may not be written; the files are
/// compared first all the same, by what names a file whatever its path.
bool Copy(const Text& from, const Text& to) {
  const std::optional<FileIdentity> source = IdentityOf(from);
  if (source && source == IdentityOf(to)) return false;
  return CopyFileW(W(from), W(to), FALSE) != 0;
}

bool Rename(const Text& from, const Text& to) { return _wrename(W(from), W(to)) == 0; }

bool RemoveFile(const Text& path) { return _wunlink(W(path)) == 0; }

bool MakeFolder(const Text& path) { return _wmkdir(W(path)) == 0; }

bool RemoveFolder(const Text& path) { return _wrmdir(W(path)) == 0; }

bool ChangeFolder(const Text& path) { return _wchdir(W(path)) == 0; }

}  // namespace quire::plugins::machine
