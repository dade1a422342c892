// What File asks of the machine it runs on: files, folders and volumes, named in wide text (UTF-16) both ways.
// Windows answers with its own calls and its C run-time's; elsewhere a small layer gives each the same meaning,
// with `/` as the separator, mount points as the volumes, and no drive.
#pragma once

#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace quire::plugins::machine {

using Text = std::u16string;

/// What separates the folders of a path, and ends each folder that a listing answers.
extern const char16_t kSeparator;

/// One entry of a folder.
struct Entry {
  Text name;
  bool folder = false;
};

/// The entries that `pattern` matches, "." and ".." among them where it matches those: its last part names an
/// entry or holds the wildcards `*` and `?`, the parts before it name the folder. At most `most` of them; none when
/// the folder cannot be read or the last part is empty.
std::vector<Entry> Find(const Text& pattern, std::size_t most = std::numeric_limits<std::size_t>::max());

/// The names of the machine's volumes.
std::vector<Text> Volumes();

/// A path in its four parts, which make it up again in this order.
struct Parts {
  Text drive, dir, fname, ext;
};
Parts Split(const Text& path);

/// Whether a file or folder of that name exists.
bool Exists(const Text& path);
/// A stream of the C run-time for a file, with a mode of "r", "rb", "w" or "wb"; null when the file cannot be opened
/// so. A folder opens as no file.
std::FILE* Open(const Text& path, const char* mode);
/// A copy of a file, which replaces the target if there is one; a file is never copied onto itself.
bool Copy(const Text& from, const Text& to);
bool Rename(const Text& from, const Text& to);
bool RemoveFile(const Text& path);
bool MakeFolder(const Text& path);
bool RemoveFolder(const Text& path);
/// Changes the current folder of the whole process.
bool ChangeFolder(const Text& path);

}  // namespace quire::plugins::machine
