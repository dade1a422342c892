// The cookie jar's file on this system: owned by this user, and written with no rights for anyone else.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/html/browser_cookies.h"

namespace quire::engine::html {

bool CheckJar(const std::filesystem::path& jar) {
  struct stat status;
  // lstat looks at the link itself, so a symbolic link is refused below as no regular file,
  // wherever it leads.
  if (lstat(jar.c_str(), &status) != 0) {
    if (errno == ENOENT) return false;
    throw Failure("cannot read the cookie jar " + jar.string() + ": " + std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) throw Failure("the cookie jar " + jar.string() + " is not a regular file");
  if (status.st_uid != geteuid()) throw Failure("the cookie jar " + jar.string() + " belongs to another user");
  return true;
}

// The bytes go to a new file in the target's folder, so that rename can swap it in at one step; a
// failure before that leaves an old jar whole.
void WritePrivateFile(const std::filesystem::path& target, const std::string& bytes) {
  CheckJar(target);
  std::string temporary = target.string() + ".XXXXXX";
  int fd = mkstemp(temporary.data());  // made for this user alone, and new
  if (fd < 0) throw Failure("cannot write '" + target.string() + "': " + std::strerror(errno));
  size_t written = 0;
  // write may take only a part: of 10000 bytes perhaps 4096, and the next turn sends the other
  // 5904 from there.
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  bool whole = written == bytes.size() && fsync(fd) == 0;
  // Kept now, since close and unlink may change errno.
  int error = errno;
  if (close(fd) != 0) whole = false;
  if (!whole || rename(temporary.c_str(), target.c_str()) != 0) {
    // Still whole here, so it was rename that failed and set errno.
    if (whole) error = errno;
    unlink(temporary.c_str());
    throw Failure("cannot write '" + target.string() + "': " + std::strerror(error));
  }
}

}  // namespace quire::engine::html
