// The cookie jar: a file of cookies in the common text format of cookie files, which only its owner may read.
#pragma once

#include <filesystem>
#include <string>

#include "engine/html/devtools.h"

namespace quire::engine::html {

/// The cookies of the jar, as the protocol sets them; none when there is no such file yet. Throws Failure when
/// the jar is not ours to read: not a regular file, or another user's.
Json ReadCookieJar(const std::filesystem::path& jar);
/// Writes the cookies (as the protocol answers them) to the jar, readable by its owner alone, beside the jar and
/// then renamed into place. Session cookies are left out, as a browser leaves them when it ends.
void WriteCookieJar(const std::filesystem::path& jar, const Json& cookies);

/// The text of a jar, and back; what the two above read and write.
Json ParseCookies(const std::string& text);
std::string FormatCookies(const Json& cookies);

// The platform's part: the jar's owner and type, and a file that only its owner may read.
/// Throws Failure when `jar` exists and is not a regular file of this user; false when it does not exist.
bool CheckJar(const std::filesystem::path& jar);
void WritePrivateFile(const std::filesystem::path& target, const std::string& bytes);

}  // namespace quire::engine::html
