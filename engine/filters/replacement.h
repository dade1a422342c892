// Files written whole: first beside their target, then renamed into place, so that a failure leaves what stood
// there as it was, and nothing beside it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/core/context.h"

namespace quire::engine {

/// Throws a `Failure` with the bare reason when nothing can be written at `target`: no name, a folder, or a folder
/// that does not exist.
void CheckTarget(const std::string& target);

/// A name beside `target` that nothing has yet.
std::string TemporaryBeside(const std::string& target);

/// Renames the file `temporary` as `target`, replacing what stood there.
void RenameIntoPlace(const std::string& temporary, const std::string& target);

/// Removes the file `temporary`, if there is one; harmless when there is none.
void RemoveTemporary(const std::string& temporary) noexcept;

/// Runs `write(temporary)`, which makes the file at a name beside `target`, and renames that into place. A failure
/// removes what it made and says "cannot `verb` 'target': " and why.
template <typename Write>
void WriteBeside(const std::string& target, const char* verb, Write write) {
  std::string temporary;
  try {
    CheckTarget(target);
    temporary = TemporaryBeside(target);
    write(temporary);
    RenameIntoPlace(temporary, target);
  } catch (const Failure& failure) {
    RemoveTemporary(temporary);
    throw Failure(std::string("cannot ") + verb + " '" + target + "': " + failure.what());
  } catch (...) {
    RemoveTemporary(temporary);
    throw;
  }
}

/// Writes `bytes` as the file `target`; a failure says "cannot write 'target': " and why.
void ReplaceFile(const std::string& target, std::span<const std::byte> bytes);

}  // namespace quire::engine
