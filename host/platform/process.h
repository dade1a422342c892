// What the program needs to know of its own process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quire::host {

std::filesystem::path ExecutableFolder();

/// The words after the program's name, in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

/// Lets bytes pass through the standard streams unchanged, so that a script's output is the same everywhere.
void UseBinaryStreams();

}  // namespace quire::host
