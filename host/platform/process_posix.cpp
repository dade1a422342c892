/*
 * Finds the executable through Linux's proc file system, while arguments and streams pass through
 * as they are.
 */
#include "host/platform/process.h"

namespace quire::host {

std::filesystem::path ExecutableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void UseBinaryStreams() {}

}  // namespace quire::host
