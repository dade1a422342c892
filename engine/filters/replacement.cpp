/*
 * Writes a whole file under a temporary name in the target's own folder, then renames it over the
 * target. WriteBeside in the header sets the order: check the target, choose a free name, write,
 * rename, and after a failure remove the temporary file. The steps throw a bare reason, to which
 * WriteBeside adds the verb and the target.
 */
#include "engine/filters/replacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/documents/support.h"
#include "engine/filters/file_system.h"

namespace quire::engine {
namespace {

void WriteAll(const std::string& path, std::span<const std::byte> bytes) {
  std::FILE* file = OpenFile(path, "wb");
  if (!file) throw Failure(std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose may change errno, so the reason for a failed write is kept first.
  const int error = errno;
  // The close is tested too, since buffered bytes may fail to reach the disk only then.
  if (std::fclose(file) != 0 || !written) throw Failure(std::strerror(written ? errno : error));
}

}  // namespace

void CheckTarget(const std::string& target) {
  if (target.empty()) throw Failure("no file name was given");
  const std::filesystem::path path = FileSystemPath(target);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw Failure("it is a folder");
  const std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent path and goes to the current folder.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) throw Failure("there is no such folder");
}

std::string TemporaryBeside(const std::string& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    std::string name = target + suffix;
    std::error_code error;
    if (!std::filesystem::exists(FileSystemPath(name), error) && !error) return name;
  }
  throw Failure("cannot find a free name for a file beside it");
}

void RenameIntoPlace(const std::string& temporary, const std::string& target) {
  std::error_code error;
  std::filesystem::rename(FileSystemPath(temporary), FileSystemPath(target), error);
  if (error) throw Failure(error.message());
}

void RemoveTemporary(const std::string& temporary) noexcept {
  std::error_code error;
  // The name is empty when the failure came before one was chosen.
  if (!temporary.empty()) std::filesystem::remove(FileSystemPath(temporary), error);
}

void ReplaceFile(const std::string& target, std::span<const std::byte> bytes) {
  WriteBeside(target, "write", [&](const std::string& temporary) { WriteAll(temporary, bytes); });
}

}  // namespace quire::engine
