// Files written whole: first beside their target, then renamed into place, so that a failure leaves what stood
// there as it was, and nothing beside it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace quire::engine {

/// Throws a `Failure` with the bare reason when nothing can be written at `target`: no name, a folder, or a folder
/// that does not exist.
void CheckTarget(const std::string& target);

/// A name beside `target` that nothing has yet.
std::string TemporaryBeside(const std::string& target);

/// Writes `bytes` as the file `target`; a failure says "cannot write 'target': " and why.
void ReplaceFile(const std::string& target, std::span<const std::byte> bytes);

}  // namespace quire::engine
